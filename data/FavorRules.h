#pragma once
// The rules of favour and gifts, as functions on a player record and the rule tables. A rule that
// returns false (refused) has left the record exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"

namespace game::rules {

/// Whether a gift can be given: `Usable`, or why not.
QUILL_ENUM_VALUES(kGIFT_STATE, (Usable, 0), (InvalidItem, 1), (InvalidTarget, 2), (Duplicate, 3))

/// The favour of a character; 0 when there is no entry. Not capped at the character's maximum.
int32_t GetFavor(const UserData& user, int32_t characterIndex);
/// Adds to the character's favour entry, or appends one.
void AddFavor(UserData& user, int32_t charCode, int32_t qty);
/// Whether `itemCode` (a row of `tables`' items) may be given to the character now.
kGIFT_STATE IsUsableGiftItem(const UserData& user, const GameTables& tables, int32_t itemCode, int32_t characterIndex);
/// Gives one gift item: spends one, adds its favour and records it in the character's gift entry.
/// Refused for a gift already given to the character, an item that is no gift, a gift for another
/// character, and (logged) an item the player has no entry for.
bool SendGift(UserData& user, const GameTables& tables, int32_t itemCode, int32_t characterIndex);

}
