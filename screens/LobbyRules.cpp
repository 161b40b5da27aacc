/*
 * Pure functions that map types, pages, swipes and numbers to what the lobby shows, without
 * reading or keeping any state.
 */
#include "screens/LobbyRules.h"
#include <charconv>
#include <fmt/format.h>

namespace game::lobby {

kSTORY_BUTTON StoryButtonFor(DirectionData::kTYPE type)
{
    using T = DirectionData::kTYPE;
    switch (type) {
    case T::Critical:
        return kSTORY_BUTTON::Critical;
    case T::Ending:
    case T::Hidden:
        return kSTORY_BUTTON::Ending;
    case T::Special:
        return kSTORY_BUTTON::Special;
    default:
        return kSTORY_BUTTON::Episode;
    }
}

int PageX(kPAGE page)
{
    switch (page) {
    case kPAGE::Mission:
        return kPOS_X_MISSION;
    case kPAGE::Room:
        return kPOS_X_ROOM;
    case kPAGE::Gallery:
        return kPOS_X_GALLERY;
    default:
        return kPOS_X_LOBBY;
    }
}

std::optional<kPAGE> PageAfterSwipe(kPAGE current, float dx)
{
    // Relies on kPAGE values running left to right without gaps: from Lobby (1), dx > 0 gives
    // Mission (0) and dx < 0 gives Room (2).
    int index = int(current);
    if (dx > 0 && index > int(kPAGE::Mission))
        return kPAGE(index - 1);
    if (dx < 0 && index < int(kPAGE::Gallery))
        return kPAGE(index + 1);
    return std::nullopt;
}

int RightLimitX(bool isRoomUnlocked, bool isGalleryUnlocked)
{
    // A locked room hides the gallery too, whatever isGalleryUnlocked says.
    if (!isRoomUnlocked)
        return kPOS_X_LOBBY;
    return isGalleryUnlocked ? kPOS_X_GALLERY : kPOS_X_ROOM;
}

std::optional<int64_t> CounterDifference(std::string_view labelText, int64_t owned)
{
    int64_t shown = 0;
    auto [end, error] = std::from_chars(labelText.data(), labelText.data() + labelText.size(), shown);
    // The whole label must be a number: "1,234" stops at the comma and gives none, while "120"
    // with 150 owned gives 30.
    if (error != std::errc {} || end != labelText.data() + labelText.size() || labelText.empty())
        return std::nullopt;
    if (shown == owned)
        return std::nullopt;
    return owned - shown;
}

std::string CooldownText(int64_t seconds)
{
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string LockedIndexText(int32_t value)
{
    // 1012 becomes "012", zeros kept; a single digit leaves an empty string.
    return std::to_string(value).substr(1);
}

}
