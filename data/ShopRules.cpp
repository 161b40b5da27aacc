#include "data/ShopRules.h"
#include "data/InventoryRules.h"
#include "shell/TimeExtension.h"
#include <algorithm>

namespace game::rules {

namespace {
constexpr int32_t kShopMailType = 11;
}

int32_t GetPurchaseCount(const UserData& user, int32_t index)
{
    return int32_t(std::ranges::count(user.PURCHASE, index, &IndexTimeData::INDEX));
}

int32_t GetDailyPurchaseCount(const UserData& user, int32_t index, int64_t now)
{
    return int32_t(std::ranges::count_if(user.PURCHASE,
        [&](const IndexTimeData& p) { return p.INDEX == index && !TimeExtension::IsDifferentDay(now, p.DT); }));
}

bool IsUnderPurchaseLimit(const UserData& user, const ShopData& row, int64_t now)
{
    // A set MAX_PURCHASE hides the daily limit: with 5 and a daily 1, all five can be bought in
    // one day.
    if (row.MAX_PURCHASE != 0)
        return GetPurchaseCount(user, row.INDEX) < row.MAX_PURCHASE;
    if (row.DAILY_MAX_PURCHASE != 0)
        return GetDailyPurchaseCount(user, row.INDEX, now) < row.DAILY_MAX_PURCHASE;
    return true;
}

bool CanPurchase(const UserData& user, const ShopData& row, int64_t now)
{
    return row.ACTIVE && IsUnderPurchaseLimit(user, row, now) && (row.IF_INDEX == 0 || GetPurchaseCount(user, row.IF_INDEX) > 0);
}

std::queue<ItemQtyData> ShownPurchaseRewards(const GameTables& tables, int32_t index)
{
    std::queue<ItemQtyData> shown;
    const ShopData* row = tables.FindShop(index);
    if (!row || !row->DIRECT)
        return shown;
    for (const ItemQtyData& reward : row->REWARD) {
        const ItemData* item = tables.FindItem(reward.ITEM_CODE);
        // An item without a table row is shown as well, since it cannot be known to be Goods.
        if (!item || item->ITEM_TYPE != ItemData::kTYPE::Goods)
            shown.push(reward);
    }
    return shown;
}

bool Purchase(UserData& user, const GameTables& tables, int32_t index, int64_t now, const MailLocalizationData& mailText,
    std::queue<ItemQtyData>& granted)
{
    const ShopData* row = tables.FindShop(index);
    // All tests come before the first change, so a refusal leaves both the record and `granted`
    // untouched.
    if (!row || !CanPurchase(user, *row, now) || !HasItemQty(user, row->PAYMENT.ITEM_CODE, row->PAYMENT.QTY))
        return false;
    SpendItem(user, row->PAYMENT.ITEM_CODE, row->PAYMENT.QTY);
    if (row->DIRECT) {
        for (const ItemQtyData& reward : row->REWARD)
            AddItem(user, reward.ITEM_CODE, reward.QTY);
        for (std::queue<ItemQtyData> shown = ShownPurchaseRewards(tables, index); !shown.empty(); shown.pop())
            granted.push(shown.front());
    } else {
        // The id is the moment of purchase; two purchases in one millisecond must still be two mails.
        int64_t mailId = now;
        // If mails 1000 and 1001 exist, a purchase at 1000 gets id 1002.
        while (Contains(user.MAIL, mailId, &MailData::MAIL_ID))
            ++mailId;
        user.MAIL.push_back({ .TYPE = kShopMailType, .MAIL_ID = mailId, .LOCALIZATION = { mailText }, .REWARD = row->REWARD });
    }
    user.PURCHASE.push_back({ .INDEX = index, .DT = now });
    return true;
}

}
