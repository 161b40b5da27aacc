/*
 * Applies grants and small state changes directly to the player record it is given. Quantities go
 * through AddItem, tuning values come from the tables by row key, and the caller supplies the
 * clock. What a reward holds is looked up apart from granting it, so other code can ask for the
 * contents without changing a record.
 */
#include "data/AccountRules.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/InventoryRules.h"

namespace game::rules {

bool ShopRewardedAd(UserData& user, const GameTables& tables, int64_t now)
{
    // 0 means no cooldown was ever set. The end moment itself still refuses, and the test comes
    // before any change.
    if (user.AD.SHOP_AD_EDDT != 0 && user.AD.SHOP_AD_EDDT >= now)
        return false;
    // The row is in seconds, the record in milliseconds: 3600 adds 3600000. Widening before
    // multiplying keeps long delays from overflowing 32 bits.
    user.AD.SHOP_AD_EDDT = now + int64_t(RuleValue(tables, Constants::kVALUE_DAILY_SHOP_AD_DELAY)) * 1000;
    AddItem(user, Constants::kITEM_CASH, RuleValue(tables, Constants::kVALUE_DAILY_SHOP_AD_REWARD));
    return true;
}

void Offerwall(UserData& user, int32_t reward) { AddItem(user, Constants::kITEM_CASH, reward); }

std::vector<std::pair<int32_t, int32_t>> AdRewardBundle(int32_t kind)
{
    switch (kind) {
    case 0:
        return { { Constants::kITEM_CASH, 200 } };
    case 1:
        return { { Constants::kITEM_HINT, 10 } };
    case 2:
        return { { 210, 1 }, { 211, 1 }, { 212, 1 }, { 213, 1 } };
    case 3:
        return { { 214, 10 } };
    case kAD_REWARD_LOBBY_GEMS:
        return { { Constants::kITEM_CASH, 300 } };
    }
    return {};
}

bool AdReward(UserData& user, int32_t kind)
{
    const std::vector<std::pair<int32_t, int32_t>> bundle = AdRewardBundle(kind);
    for (auto [code, qty] : bundle)
        AddItem(user, code, qty);
    // An empty bundle is how an unknown kind shows itself.
    return !bundle.empty();
}

std::vector<int32_t> GiftCodeItems(std::string_view rewardType)
{
    if (rewardType == "mbekzs")
        return { Constants::kITEM_CASH };
    if (rewardType == "mbekts")
        return { Constants::kITEM_HINT };
    if (rewardType == "mbekdj1")
        return { 210, 211, 212, 213 };
    if (rewardType == "mbekdj2")
        return { 214 };
    return {};
}

bool GiftCodeReward(UserData& user, std::string_view rewardType, int32_t amount)
{
    const std::vector<int32_t> items = GiftCodeItems(rewardType);
    // Each item gets the full amount: 5 on the four-item type grants 20 pieces.
    for (int32_t code : items)
        AddItem(user, code, amount);
    return !items.empty();
}

void ChangeLobbyCharacter(UserData& user, const GameTables& tables)
{
    // The first code without a row ends the round, so characters behind a gap are not reached.
    user.LOBBY_CHARACTER
        = tables.FindCharacter(user.LOBBY_CHARACTER + 1) ? user.LOBBY_CHARACTER + 1 : DataManager::kDEFAULT_LOBBY_CHARACTER;
}

void TutorialClear(UserData& user, int64_t now) { user.TUTORIAL = now; }

}
