/*
 * Builds sprite, atlas and texture names from the patterns and affixes declared in the header, and
 * works out picture sizes. The naming functions keep no state and do not check that a picture of
 * that name exists. Some fill a pattern through Format1 or Format2, others join a prefix or suffix
 * directly. For sizes, MaxHorizontalSize builds on FitToMaxSize, which cuts the result of
 * UtilManager::FixedToMaxSize to whole pixels.
 */
#include "shell/SpriteManager.h"
#include "shell/UtilManager.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
// fmt::runtime is needed because the pattern is a parameter, which fmt cannot check at compile
// time; a malformed one throws when the call is made.
std::string Format1(std::string_view format, const std::string& a) { return fmt::format(fmt::runtime(format), a); }
std::string Format2(std::string_view format, const std::string& a, const std::string& b) { return fmt::format(fmt::runtime(format), a, b); }
}

std::string SpriteManager::AtlasAssetName(std::string_view atlasName) { return "Atlas/" + std::string(atlasName); }

std::string SpriteManager::ShopAtlasName(std::string_view languageName) { return std::string(kSHOP_ATLAS_NAME) + "_" + std::string(languageName); }

std::string SpriteManager::DiaryProfileName(int characterIndex) { return Format1(kSPRITE_DIARY_PROFILE, std::to_string(characterIndex)); }

std::string SpriteManager::DiaryTabName(int characterIndex, bool isActive)
{
    // Format2 takes only strings, so the index is padded here: 12 and false give
    // "DIARY_TAB_12_OFF".
    return Format2(kSPRITE_DIARY_TAB, fmt::format("{:02d}", characterIndex), isActive ? "ON" : "OFF");
}

std::string SpriteManager::EmotionName(int emotion, int index) { return Format2(kSPRITE_EMOTION, std::to_string(emotion), std::to_string(index)); }

std::string SpriteManager::EndingStatusName(bool isNormalType, std::string_view directionFile, bool isPossible)
{
    return std::string(directionFile) + std::string(isNormalType || isPossible ? kSPRITE_OPEN : kSPRITE_CLOSE);
}

std::string SpriteManager::LobbyPackageBannerName(std::string_view shopTypeName)
{
    std::string name(shopTypeName);
    // The unsigned char parameter matters: std::toupper is undefined for the negative values a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return name + std::string(kSPRITE_BANNER);
}

std::string SpriteManager::RoomFaceName(int characterCode) { return std::string(kSPRITE_ROOM_FACE) + std::to_string(characterCode); }

std::string SpriteManager::ButtonName(kBUTTON button, std::string_view current)
{
    switch (button) {
    case kBUTTON::Enable: return std::string(kBUTTON_ENABLE);
    case kBUTTON::BigEnable: return std::string(kBUTTON_BIG_ENABLE);
    case kBUTTON::Disable: return std::string(kBUTTON_DISABLE);
    case kBUTTON::BigDisable: return std::string(kBUTTON_BIG_DISABLE);
    case kBUTTON::Green: return std::string(kBUTTON_GREEN);
    case kBUTTON::Ad: return std::string(kBUTTON_AD);
    case kBUTTON::Shop: return std::string(kBUTTON_SHOP);
    }
    return std::string(current);
}

std::pair<std::string, std::string> SpriteManager::ImageFontNames(std::string_view format, int number)
{
    // 47 gives "4" and "7", and 7 gives "0" and "7"; only 0 to 99 yields two single digits.
    return { Format1(format, std::to_string(number / 10)), Format1(format, std::to_string(number % 10)) };
}

std::string SpriteManager::CharacterBodyPath(int characterIndex) { return Format1(kTEXTURE_CHARACTER_BODY, std::to_string(characterIndex)); }

std::string SpriteManager::MissionLocationPath(std::string_view imageName) { return Format1(kTEXTURE_MISSION_PLACE, std::string(imageName)); }

std::string SpriteManager::IllustPath(std::string_view imageName, bool isUnlock)
{
    return Format1(kTEXTURE_ILLUST, std::string(imageName) + (isUnlock ? "" : std::string(kSPRITE_CLOSE)));
}

engine::Vec2 SpriteManager::FitToMaxSize(float maxWidth, float maxHeight, float width, float height)
{
    engine::Vec2 fitted = UtilManager::FixedToMaxSize(maxWidth, maxHeight, width, height);
    return { std::trunc(fitted.x), std::trunc(fitted.y) };
}

engine::Vec2 SpriteManager::MaxHorizontalSize(float size, float width, float height)
{
    engine::Vec2 fitted = FitToMaxSize(size, size, width, height);
    // A width cut down to 0 would be a division by zero below.
    if (fitted.x <= 0)
        return fitted;
    // With size 100, a 50 × 200 picture is fitted to 25 × 100, so the scale is 4 and the result
    // 100 × 400: the height may exceed `size`.
    float scale = size / fitted.x;
    return { size, std::trunc(fitted.y * scale) };
}

}
