#pragma once
// The lobby's decisions that do not need a screen: which story button a direction gets, where a swipe
// moves the strip, how far the strip may go, what a counter's "+N" is and how a cool-down reads. The
// screens apply them; the tests check them as tables.
#include "data/DirectionData.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::lobby {

/// The four looks of the lobby's story button, one root each.
QUILL_ENUM_VALUES(kSTORY_BUTTON, (Episode, 0), (Critical, 1), (Ending, 2), (Special, 3))
/// The four pages of the strip, in strip order from left to right.
QUILL_ENUM_VALUES(kPAGE, (Mission, 0), (Lobby, 1), (Room, 2), (Gallery, 3))

/// Strip x of each page (the strip moves left to show the pages on the right).
inline constexpr int kPOS_X_MISSION = 720;
inline constexpr int kPOS_X_LOBBY = 0;
inline constexpr int kPOS_X_ROOM = -720;
inline constexpr int kPOS_X_GALLERY = -1440;

/// The button for the next direction's type.
kSTORY_BUTTON StoryButtonFor(DirectionData::kTYPE type);
/// Whether the promised-reward note shows (only before a main episode).
inline bool ShowsMainEpisodeReward(DirectionData::kTYPE type) { return type == DirectionData::kTYPE::Main; }
int PageX(kPAGE page);

/// Where a swipe of `dx` (positive: the finger moved right) takes the bar from `current`: one page
/// towards the mission page for dx > 0, towards the gallery for dx < 0; none at the ends or for 0.
std::optional<kPAGE> PageAfterSwipe(kPAGE current, float dx);

/// The smallest x the strip may take: the lobby page while the room is locked, the gallery page once
/// it is open, the room page otherwise.
int RightLimitX(bool isRoomUnlocked, bool isGalleryUnlocked);

/// The change a counter shows when its label reads `labelText` and the player now owns `owned`: the
/// difference, or none when the label already says so or does not read as an integer.
std::optional<int64_t> CounterDifference(std::string_view labelText, int64_t owned);

/// A cool-down of `seconds` as the free-gems button shows it: minutes and seconds, two digits each
/// at least ("62:05").
std::string CooldownText(int64_t seconds);

/// The locked toast's number: the value-table entry in decimal without its first digit.
std::string LockedIndexText(int32_t value);

}
