#include "story/UIEpisodeRewardPopup.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "text/TextFormat.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIEpisodeRewardPopup)

void UIEpisodeRewardPopup::Initialization()
{
    SLayer::Initialization();
    DataManager* data = DataManager::Instance();
    const int32_t scene = data->UserStoryData() ? data->UserStoryData()->REWARD_SCENE_NUMBER : 0;
    const TableManager* tables = TableManager::Instance();
    const int64_t reward = tables->GetValue(Constants::kVALUE_MAIN_EPISODE_REWARD);
    if (engine::Label* title = m_LabelOfTitle.Get())
        title->SetText(FormatBundleText(kTITLE_FORMAT, scene));
    if (engine::Label* confirm = m_LabelOfConfirm.Get())
        confirm->SetText(FormatBundleText(kCONFIRM_FORMAT, reward));
    // The advertisement value is a factor, not an amount: a reward of 10 with a factor of 3 shows
    // 30.
    if (engine::Label* ad = m_LabelOfAdButton.Get())
        ad->SetText(FormatBundleText(kAD_REWARD_FORMAT, reward * tables->GetValue(Constants::kVALUE_MAIN_EPISODE_REWARD_AD)));
    if (engine::Node* button = m_RootOfConfirmButton.Get())
        button->SetActive(false);
    // Zero means the wait has begun; an empty optional means no wait, which is what Update tests.
    m_Routine = 0.f;
}

void UIEpisodeRewardPopup::Update()
{
    if (!m_Routine)
        return;
    *m_Routine += engine::Time::DeltaTime();
    if (*m_Routine < m_DelayForConfirmBtn)
        return;
    // Emptied so that the button is switched on once and later frames return early.
    m_Routine.reset();
    if (engine::Node* button = m_RootOfConfirmButton.Get())
        button->SetActive(true);
}

void UIEpisodeRewardPopup::OnTouchConfirm()
{
    PopupManager::PlayEffect(kSFX::REWARD);
    engine::Ref<UIEpisodeRewardPopup> self(this);
    DataManager::Instance()->ReqObtainEpisodeReward(false, [self] {
        if (self)
            GameManager::Instance()->Pop(self.Get());
    });
}

void UIEpisodeRewardPopup::OnTouchAd()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UIEpisodeRewardPopup> self(this);
    AppLovinManager::Instance()->ShowRewardedVideo([self](AppLovinManager::kSTATE state) {
        // A closed or failed advertisement wins nothing, and sounds like it.
        if (AppLovinManager::IsNotRewardState(state))
            return;
        PopupManager::PlayEffect(kSFX::REWARD);
        DataManager::Instance()->ReqObtainEpisodeReward(true, [self] {
            if (self)
                GameManager::Instance()->Pop(self.Get());
        });
    });
}

void UIEpisodeRewardPopup::DisposeObject()
{
    m_Routine.reset();
    SLayer::DisposeObject();
}

}
