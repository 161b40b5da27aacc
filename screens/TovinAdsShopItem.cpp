#include "screens/TovinAdsShopItem.h"
#include "data/DataManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "sound/SoundManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(TovinAdsShopItem)

std::vector<std::pair<int32_t, int32_t>> TovinAdsShopItem::Grants(kADS_ITEM item)
{
    switch (item) {
    case kADS_ITEM::Gem200:
        return { { 200, 200 } };
    case kADS_ITEM::Hint10:
        return { { 201, 10 } };
    case kADS_ITEM::Package1:
        return { { 210, 1 }, { 211, 1 }, { 212, 1 }, { 213, 1 } };
    case kADS_ITEM::Package2:
        return { { 214, 10 } };
    }
    return {};
}

void TovinAdsShopItem::OnTouch()
{
    PopupManager::PlayEffect("CONFIRM");
    const kADS_ITEM item = AdsItem;
    SoundManager::Instance()->PauseBGM();
    AppLovinManager::Instance()->ShowRewardedVideo([item](AppLovinManager::kSTATE state) {
        SoundManager::Instance()->ResumeBGM();
        if (AppLovinManager::IsNotRewardState(state))
            return;
        for (auto [code, qty] : Grants(item))
            DataManager::Instance()->AddItem(code, qty);
        PopupManager::PlayEffect("REWARD");
    });
}

}
