#include "shell/SpriteManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "shell/BundleAssets.h"
#include "shell/UtilManager.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
std::string Format1(std::string_view format, const std::string& a) { return fmt::format(fmt::runtime(format), a); }
std::string Format2(std::string_view format, const std::string& a, const std::string& b) { return fmt::format(fmt::runtime(format), a, b); }

/// The content atlas `atlasName` of `source`, read now unless it is held already; null when it cannot
/// be read (the bundle layer or the atlas cache logs why).
const engine::Atlas* ContentAtlas(std::string_view atlasName, SpriteManager::kATLAS_SOURCE source)
{
    const std::string name = SpriteManager::ContentAtlasName(atlasName, source);
    if (const engine::Atlas* held = engine::Atlas::Held(name))
        return held;
    if (source == SpriteManager::kATLAS_SOURCE::ResourceFolder)
        return engine::Atlas::Load(name);   // from the resource folder, once
    return LoadBundleAtlas(kBUNDLE::Atlas, SpriteManager::AtlasAssetName(atlasName)) ? engine::Atlas::Held(name) : nullptr;
}

/// Sets item `itemCode` of `atlas` (held as `atlasName`) on the sprite and sizes it; logged with
/// `who` and left as it was when the atlas has no picture of the item.
bool SetItem(engine::Sprite& sprite, const engine::Atlas* atlas, const std::string& atlasName, int itemCode, bool isMakePixelPerfect,
    float size, std::string_view who)
{
    const std::string spriteName = SpriteManager::ItemSpriteName(itemCode);
    if (!atlas || !atlas->Find(spriteName)) {
        engine::Log::Error("SpriteManager::{} - item {} has no picture in the atlas {}", who, itemCode, atlasName);
        return false;
    }
    sprite.SetSprite(atlasName, spriteName);
    if (isMakePixelPerfect)
        sprite.MakePixelPerfect();
    if (size != 0)
        SpriteManager::UpdateMaxSize(sprite, size);
    return true;
}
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


std::string SpriteManager::ContentAtlasName(std::string_view atlasName, kATLAS_SOURCE source)
{
    const std::string asset = AtlasAssetName(atlasName);
    return source == kATLAS_SOURCE::ResourceFolder ? asset : BundleAtlasName(kBUNDLE::Atlas, asset);
}

bool SpriteManager::UpdateAtlas(engine::Sprite& sprite, std::string_view atlasName, kATLAS_SOURCE source)
{
    const std::string name = ContentAtlasName(atlasName, source);
    // The same atlas, still held: nothing to read and nothing to reassign.
    if (sprite.AtlasName() == name && engine::Atlas::Held(name))
        return true;
    if (!ContentAtlas(atlasName, source))
        return false;
    sprite.SetSprite(name, sprite.SpriteName());
    return true;
}

bool SpriteManager::UpdateItem(engine::Sprite& sprite, int itemCode, bool isMakePixelPerfect, float size)
{
    return SetItem(sprite, ContentAtlas(kITEM_ATLAS_NAME, kATLAS_SOURCE::Bundle), ContentAtlasName(kITEM_ATLAS_NAME), itemCode,
        isMakePixelPerfect, size, "UpdateItem");
}

bool SpriteManager::ShowItem(engine::Sprite& sprite, int itemCode, bool isMakePixelPerfect, float size)
{
    const std::string atlasName = sprite.AtlasName();
    return SetItem(sprite, engine::Atlas::Load(atlasName), atlasName, itemCode, isMakePixelPerfect, size, "ShowItem");
}

void SpriteManager::UpdateMaxSize(engine::Widget& widget, float maxWidth, float maxHeight)
{
    const engine::Vec2 size = FitToMaxSize(maxWidth, maxHeight, widget.Width(), widget.Height());
    widget.SetSize(size.x, size.y);
}

void SpriteManager::UpdateMaxHorizontalSize(engine::Widget& widget, float size)
{
    const engine::Vec2 fitted = MaxHorizontalSize(size, widget.Width(), widget.Height());
    widget.SetSize(fitted.x, fitted.y);
}

bool SpriteManager::UpdateTexture(engine::Texture& texture, kBUNDLE bundle, std::string_view path)
{
    auto picture = LoadBundlePicture(bundle, path);
    if (!picture)
        return false;
    texture.SetPath(std::move(*picture));
    return true;
}

bool SpriteManager::UpdateMissionLocation(engine::Texture& texture, std::string_view imageName)
{
    return UpdateTexture(texture, kBUNDLE::BG, MissionLocationPath(imageName));
}

}
