#pragma once
// The rules of the diary and room screens that do not depend on widgets: the diary order of a
// character's gallery, the new-marks, the room gauge and lock, and the room's lines of talk.
#include "data/CharacterData.h"
#include "data/GalleryData.h"
#include <cstdint>
#include <string>
#include <vector>

namespace game::meta {

/// The entries sorted by ascending DIARY_ORDER; entries of equal order keep their table order.
std::vector<const GalleryData*> DiaryOrder(const std::vector<const GalleryData*>& entries);
/// Whether one of the character's gallery illustrations is owned and not yet viewed.
bool HasNewIllust(int32_t characterIndex);

/// Whether the episode that opens the rooms (VALUE kVALUE_UNLOCK_ROOM) is cleared.
bool IsRoomUnlocked();
/// The gauge fill of a room: 0.05 for no favour up to 1 at (or above) the character's MAX_FAVOR.
float FavorFill(int32_t favor, int32_t maxFavor, float minFill = 0.05f);
/// The toast of a locked room: text 5001 with the episode number of VALUE 30032 (its decimal form
/// without the first digit) put in.
std::string RoomLockedText();

/// A room line (BASIC) of a random entry, or a gift line (GIFT) of a random entry that has one; 0 when
/// the character has none.
int32_t PickTalk(const CharacterData& data, bool isGift);

}
