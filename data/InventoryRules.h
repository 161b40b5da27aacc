#pragma once
// The rules of the inventory and of illustrations, as functions on a player record and the rule
// tables: DataManager applies them to the signed-in player, a server could apply them to any record.
// A rule that returns false (refused) has left the record exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"
#include <vector>

namespace game::rules {

/// The VALUE of tuning row `index` of `tables`; a missing row is logged and read as 0.
int32_t RuleValue(const GameTables& tables, int32_t index);

/// The quantity held of an item; 0 when the inventory has no entry for it.
int32_t GetItemQty(const UserData& user, int32_t itemCode);
/// The inventory has an entry for the item, whatever its quantity.
bool HasItemEntry(const UserData& user, int32_t itemCode);
/// True when an entry exists and holds at least `qty`.
bool HasItemQty(const UserData& user, int32_t itemCode, int32_t qty);
/// Adds to the item's entry, or appends one. Quantities are not clamped.
void AddItem(UserData& user, int32_t itemCode, int32_t qty);
/// Subtracts from the item's entry (which may go below 0: not clamped). A missing entry is the
/// caller's error: logged, nothing changed, false.
bool SpendItem(UserData& user, int32_t itemCode, int32_t qty);
/// Adds an item granted by the story, and marks an illustration not yet marked as new.
void GrantItem(UserData& user, const GameTables& tables, int32_t itemCode, int32_t qty);
/// The held entries (QTY ≠ 0) whose kind in `tables` is `type`, in inventory order.
std::vector<ItemQtyData> GetUserItems(const UserData& user, const GameTables& tables, ItemData::kTYPE type);

/// The inventory has an entry for the illustration, whatever its quantity.
bool IsOwnIllust(const UserData& user, int32_t itemCode);
/// The illustration is marked new (obtained, not yet viewed).
bool IsNewIllust(const UserData& user, int32_t itemCode);
bool HasNewIllust(const UserData& user);
/// Removes the new mark; refused when the illustration is not marked.
bool CheckIllust(UserData& user, int32_t itemCode);

}
