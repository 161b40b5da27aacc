/*
 * Looks up, changes and filters the item entries of a player record, with one linear search as the
 * base for both reading and writing. The first entry with a matching code is the one that counts,
 * and AddItem appends an entry just when that search finds none. Illustrations use two lists: an
 * entry in ITEM means owned, while a code in ILLUST means not yet viewed. GrantItem fills both,
 * and CheckIllust takes a code out of ILLUST again.
 */
#include "data/InventoryRules.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace game::rules {

namespace {
ItemQtyData* FindEntry(UserData& user, int32_t itemCode)
{
    auto it = std::ranges::find(user.ITEM, itemCode, &ItemQtyData::ITEM_CODE);
    // The pointer leads into the ITEM vector, so it must not be kept across an append to that
    // list.
    return it == user.ITEM.end() ? nullptr : &*it;
}
const ItemQtyData* FindEntry(const UserData& user, int32_t itemCode)
{
    // The cast is there to share one search; nothing is written through it and the result becomes
    // const again.
    return FindEntry(const_cast<UserData&>(user), itemCode);
}
}

int32_t RuleValue(const GameTables& tables, int32_t index)
{
    if (const ValueData* row = tables.FindValue(index))
        return row->VALUE;
    engine::Log::Error("rules::RuleValue - the VALUE table has no row {}; read as 0", index);
    return 0;
}

int32_t GetItemQty(const UserData& user, int32_t itemCode)
{
    const ItemQtyData* entry = FindEntry(user, itemCode);
    return entry ? entry->QTY : 0;
}

bool HasItemQty(const UserData& user, int32_t itemCode, int32_t qty)
{
    const ItemQtyData* entry = FindEntry(user, itemCode);
    // A missing entry fails even for a qty of 0, unlike an entry whose quantity is 0.
    return entry && entry->QTY >= qty;
}

void AddItem(UserData& user, int32_t itemCode, int32_t qty)
{
    if (ItemQtyData* entry = FindEntry(user, itemCode))
        entry->QTY += qty;
    else
        user.ITEM.push_back({ .ITEM_CODE = itemCode, .QTY = qty });
}

bool SpendItem(UserData& user, int32_t itemCode, int32_t qty)
{
    ItemQtyData* entry = FindEntry(user, itemCode);
    if (!entry) {
        engine::Log::Error("rules::SpendItem - the inventory holds no item {}; nothing spent", itemCode);
        return false;
    }
    // The balance is not tested here, so callers ask HasItemQty first: spending 5 of 3 leaves -2.
    // The entry stays in the list at 0.
    entry->QTY -= qty;
    return true;
}

void GrantItem(UserData& user, const GameTables& tables, int32_t itemCode, int32_t qty)
{
    AddItem(user, itemCode, qty);
    const ItemData* row = tables.FindItem(itemCode);
    // An item without a table row is still added, but gets no mark. The test for an existing mark
    // keeps a code from being listed twice, since CheckIllust erases one occurrence.
    if (row && row->ITEM_TYPE == ItemData::kTYPE::Illust && !IsNewIllust(user, itemCode))
        user.ILLUST.push_back(itemCode);
}

std::vector<ItemQtyData> GetUserItems(const UserData& user, const GameTables& tables, ItemData::kTYPE type)
{
    std::vector<ItemQtyData> items;
    for (const auto& entry : user.ITEM) {
        const ItemData* row = tables.FindItem(entry.ITEM_CODE);
        // A code without a table row counts as kind None, so asking for None also returns unknown
        // items.
        if (entry.QTY != 0 && (row ? row->ITEM_TYPE : ItemData::kTYPE::None) == type)
            items.push_back(entry);
    }
    return items;
}

bool HasItemEntry(const UserData& user, int32_t itemCode) { return FindEntry(user, itemCode) != nullptr; }

bool IsOwnIllust(const UserData& user, int32_t itemCode) { return HasItemEntry(user, itemCode); }

bool IsNewIllust(const UserData& user, int32_t itemCode) { return Contains(user.ILLUST, itemCode); }

bool HasNewIllust(const UserData& user) { return !user.ILLUST.empty(); }

bool CheckIllust(UserData& user, int32_t itemCode)
{
    auto it = std::ranges::find(user.ILLUST, itemCode);
    if (it == user.ILLUST.end())
        return false;
    user.ILLUST.erase(it);
    return true;
}

}
