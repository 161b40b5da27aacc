#include "data/AccountRules.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/InventoryRules.h"

namespace game::rules {

bool ShopRewardedAd(UserData& user, const GameTables& tables, int64_t now)
{
    if (user.AD.SHOP_AD_EDDT != 0 && user.AD.SHOP_AD_EDDT >= now)
        return false;
    user.AD.SHOP_AD_EDDT = now + int64_t(RuleValue(tables, Constants::kVALUE_DAILY_SHOP_AD_DELAY)) * 1000;
    AddItem(user, Constants::kITEM_CASH, RuleValue(tables, Constants::kVALUE_DAILY_SHOP_AD_REWARD));
    return true;
}

void Offerwall(UserData& user, int32_t reward) { AddItem(user, Constants::kITEM_CASH, reward); }

void ChangeLobbyCharacter(UserData& user, const GameTables& tables)
{
    user.LOBBY_CHARACTER
        = tables.FindCharacter(user.LOBBY_CHARACTER + 1) ? user.LOBBY_CHARACTER + 1 : DataManager::kDEFAULT_LOBBY_CHARACTER;
}

void TutorialClear(UserData& user, int64_t now) { user.TUTORIAL = now; }

}
