#pragma once
// The rules of shop rows bought with gems, as functions on a player record and the rule tables. The
// record keeps one PURCHASE entry per purchase, which the limits count. A rule that returns false
// (refused) has left the record exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"
#include <queue>

namespace game::rules {

/// How many times shop row `index` was bought.
int32_t GetPurchaseCount(const UserData& user, int32_t index);
/// How many times it was bought on the local calendar date of `now`.
int32_t GetDailyPurchaseCount(const UserData& user, int32_t index, int64_t now);
/// The row's purchase limits allow one more: below MAX_PURCHASE when it is set, otherwise below
/// DAILY_MAX_PURCHASE today when that is set, otherwise always.
bool IsUnderPurchaseLimit(const UserData& user, const ShopData& row, int64_t now);
/// The row may be bought now: offered, within its limits, and its IF_INDEX row bought before.
bool CanPurchase(const UserData& user, const ShopData& row, int64_t now);

/// What a purchase of shop row `index` shows the player at once: a DIRECT row's rewards that are not
/// Goods, in order; nothing for a row whose rewards come by mail, or no such row.
std::queue<ItemQtyData> ShownPurchaseRewards(const GameTables& tables, int32_t index);

/// Buys shop row `index` at `now` (device clock): spends the payment; a DIRECT row's rewards go to
/// the inventory (ShownPurchaseRewards are added to `granted`), any other row's rewards come
/// as one mail (TYPE 11, id `now`, or the next free id, texts `mailText`); the purchase is recorded.
/// Refused for an unknown row, one that cannot be bought now, and a payment the player lacks.
bool Purchase(UserData& user, const GameTables& tables, int32_t index, int64_t now, const MailLocalizationData& mailText,
    std::queue<ItemQtyData>& granted);

}
