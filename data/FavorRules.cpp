/*
 * Reads and raises a character's favour and gives gifts, all on the player record passed in.
 * Favour and given gifts sit in two separate lists of that record, each searched by character
 * code. SendGift goes through its refusals first, then spends the item, adds the favour and notes
 * the gift; that note is what makes the same gift a duplicate the next time.
 */
#include "data/FavorRules.h"
#include "data/InventoryRules.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace game::rules {

namespace {
constexpr int32_t kANY_CHARACTER = 1;

const GiftData* FindGifts(const UserData& user, int32_t characterIndex)
{
    auto it = std::ranges::find(user.STORY.GIFT, characterIndex, &GiftData::CHAR_CODE);
    return it == user.STORY.GIFT.end() ? nullptr : &*it;
}
bool IsGiven(const UserData& user, int32_t itemCode, int32_t characterIndex)
{
    const GiftData* gifts = FindGifts(user, characterIndex);
    return gifts && Contains(gifts->ITEM, itemCode);
}
}

int32_t GetFavor(const UserData& user, int32_t characterIndex)
{
    auto it = std::ranges::find(user.STORY.FAVOR, characterIndex, &IndexQtyData::INDEX);
    return it == user.STORY.FAVOR.end() ? 0 : it->QTY;
}

void AddFavor(UserData& user, int32_t charCode, int32_t qty)
{
    // An entry of 30 raised by 20 becomes 50; without an entry a new one starts at 20.
    auto it = std::ranges::find(user.STORY.FAVOR, charCode, &IndexQtyData::INDEX);
    if (it != user.STORY.FAVOR.end())
        it->QTY += qty;
    else
        user.STORY.FAVOR.push_back({ charCode, qty });
}

kGIFT_STATE IsUsableGiftItem(const UserData& user, const GameTables& tables, int32_t itemCode, int32_t characterIndex)
{
    const ItemData* row = tables.FindItem(itemCode);
    if (!row)
        return kGIFT_STATE::InvalidItem;
    // Tested before the target, so an item already given answers Duplicate even when its row names
    // another character.
    if (IsGiven(user, itemCode, characterIndex))
        return kGIFT_STATE::Duplicate;
    if (row->CHAR_CODE == kANY_CHARACTER || row->CHAR_CODE == characterIndex)
        return kGIFT_STATE::Usable;
    return kGIFT_STATE::InvalidTarget;
}

bool SendGift(UserData& user, const GameTables& tables, int32_t itemCode, int32_t characterIndex)
{
    const ItemData* row = tables.FindItem(itemCode);
    // The null test has to stay ahead of the reads of `row`, which rely on the short circuit.
    if (IsGiven(user, itemCode, characterIndex) || !row || row->ITEM_TYPE != ItemData::kTYPE::Gift
        || (row->CHAR_CODE != kANY_CHARACTER && row->CHAR_CODE != characterIndex))
        return false;
    // Checked before anything changes, so that a refused gift leaves the record whole.
    if (!HasItemEntry(user, itemCode)) {
        engine::Log::Error("rules::SendGift - the inventory holds no gift {}; nothing given", itemCode);
        return false;
    }
    SpendItem(user, itemCode, 1);
    AddFavor(user, characterIndex, row->FAVOR);
    auto gifts = std::ranges::find(user.STORY.GIFT, characterIndex, &GiftData::CHAR_CODE);
    // The insert yields the new, empty entry, so a first gift and a later one share the push
    // below.
    if (gifts == user.STORY.GIFT.end())
        gifts = user.STORY.GIFT.insert(user.STORY.GIFT.end(), GiftData { characterIndex, {} });
    gifts->ITEM.push_back(itemCode);
    return true;
}

}
