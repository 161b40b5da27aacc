#include "screens/TovinAdsShopItem.h"
#include "data/AccountRules.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UIItemPopup.h"
#include "services/AppLovinManager.h"
#include "shell/PopupManager.h"
#include "sound/SoundManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(TovinAdsShopItem)

std::vector<std::pair<int32_t, int32_t>> TovinAdsShopItem::Grants(kADS_ITEM item) { return rules::AdRewardBundle(int32_t(item)); }

void TovinAdsShopItem::OnTouch()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const kADS_ITEM item = AdsItem;
    SoundManager::Instance()->PauseBGM();
    AppLovinManager::Instance()->ShowRewardedVideo([item](AppLovinManager::kSTATE state) {
        SoundManager::Instance()->ResumeBGM();
        if (AppLovinManager::IsNotRewardState(state))
            return;
        // Once the grant is saved the gained-items popup says what it was (and plays the reward sound).
        DataManager::Instance()->ReqAdReward(int32_t(item), [item] {
            std::queue<ItemQtyData> gained;
            for (auto [code, qty] : Grants(item))
                gained.push({ .ITEM_CODE = code, .QTY = qty });
            UIItemPopup::Open(std::move(gained));
        });
    });
}

}
