#include "screens/UIRewardedAd.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/LobbyRules.h"
#include "screens/ScreenHelpers.h"
#include "server/NetworkManager.h"
#include "services/AppLovinManager.h"
#include "shell/NodeExtension.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "sound/SoundManager.h"
#include "text/TextManager.h"

namespace game {

int32_t UIRewardedAd::GetAdReward() { return TableManager::Instance()->GetValue(Constants::kVALUE_DAILY_SHOP_AD_REWARD); }
int32_t UIRewardedAd::GetAdDelay() { return TableManager::Instance()->GetValue(Constants::kVALUE_DAILY_SHOP_AD_DELAY); }

int64_t UIRewardedAd::SecondsLeft() const
{
    const AdData* ad = DataManager::Instance()->UserAdData();
    const int64_t end = ad ? ad->SHOP_AD_EDDT : 0;
    // A zero end means no cool-down and gives -1. Otherwise milliseconds are cut to whole seconds:
    // 1999 left gives 1, and 999 gives 0.
    return end == 0 ? -1 : (end - NetworkManager::GetCurrentTime()) / 1000;
}

void UIRewardedAd::UpdateRewardedAd()
{
    if (m_LabelOfTag)
        m_LabelOfTag->SetText(screens::FormatBundleText(kTEXT_GET_GEM, GetAdReward(), "UIRewardedAd::UpdateRewardedAd"));
    const AdData* ad = DataManager::Instance()->UserAdData();
    const int64_t end = ad ? ad->SHOP_AD_EDDT : 0;
    if (end != 0) {
        const int64_t left = end - NetworkManager::GetCurrentTime();
        m_RemainAdDT = left / 1000;
        // Less than a whole second left counts as over.
        m_IsCheckAdDT = left >= 1000;
    } else {
        // m_RemainAdDT keeps its old value here; the cleared flag alone makes UpdateDisplay show
        // the offer.
        m_IsCheckAdDT = false;
    }
    UpdateDisplay();
}

void UIRewardedAd::Update()
{
    if (!m_IsCheckAdDT)
        return;
    const int64_t left = SecondsLeft();
    // Frames within the same second stop here, so the labels are not rewritten each frame.
    if (left == m_RemainAdDT)
        return;
    m_RemainAdDT = left;
    // Zero is turned into -1 because UpdateDisplay ends the countdown on negative values; a plain
    // 0 would still be drawn as waiting.
    if (m_RemainAdDT <= 0)
        m_RemainAdDT = -1;
    UpdateDisplay();
}

void UIRewardedAd::UpdateDisplay()
{
    if (m_RemainAdDT < 0 || !m_IsCheckAdDT) {
        // Also stops the polling in Update until UpdateRewardedAd finds a new cool-down.
        m_IsCheckAdDT = false;
        if (m_LabelOfAds) {
            m_LabelOfAds->SetText(TextManager::Instance().GetBundleText(kTEXT_WATCH_AD));
            m_LabelOfAds->SetColor(m_ColorOfDefault);
        }
        SetActive(m_RootOfAdRedDot, true);
        SetActive(m_RootOfAdTag, true);
        return;
    }
    if (m_LabelOfAds) {
        m_LabelOfAds->SetText(lobby::CooldownText(m_RemainAdDT));
        m_LabelOfAds->SetColor(m_ColorOfWaiting);
    }
    SetActive(m_RootOfAdRedDot, false);
    SetActive(m_RootOfAdTag, false);
}

void UIRewardedAd::OnTouch()
{
    if (m_IsCheckAdDT && m_RemainAdDT >= 0) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        UIToast::ShowText(TextManager::Instance().GetBundleText(kTEXT_WAIT));
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PauseBGM();
    engine::Ref<UIRewardedAd> self(this);
    AppLovinManager::Instance()->ShowRewardedVideo([self](AppLovinManager::kSTATE state) {
        if (SoundManager::HasInstance())
            SoundManager::Instance()->ResumeBGM();
        if (AppLovinManager::IsNotRewardState(state))
            return;
        DataManager::Instance()->ReqShopRewardedAd([self] {
            auto* data = DataManager::Instance();
            data->SetServerDT(data->UserAdData()->SHOP_AD_EDDT - int64_t(GetAdDelay()) * 1000);
            PopupManager::PlayEffect(kSFX::REWARD);
            if (self)
                self->UpdateRewardedAd();
        });
    });
}

QUILL_REGISTER_COMPONENT(UIRewardedAd)

}
