#include "screens/UIMissionChange.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MissionClock.h"
#include "screens/ScreenFeedback.h"
#include "screens/UIMission.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "text/TextManager.h"

namespace game {

void UIMissionChange::Initialization()
{
    SLayer::Initialization();
    const game::UserMissionData* mission = DataManager::Instance()->UserMissionData();
    m_RemainTime = MissionClock::SecondsTo(mission ? mission->AD_EDDT : 0);
    UpdateAdLabel();
    if (m_LabelOfCash)
        m_LabelOfCash->SetText(std::to_string(TableManager::Instance()->GetValue(Constants::kVALUE_MISSION_CHANGE_PRICE)));
    engine::Ref<UIMissionChange> self(this);
    // Time spent in the background is taken off in one go on return: with 120 seconds left,
    // leaving at real time 50 and returning at 80 leaves 90. The label follows at the next
    // whole-second step.
    m_FocusListener = GameManager::OnApplicationFocusEvent.Add([self](bool hasFocus) {
        if (!self)
            return;
        if (!hasFocus)
            self->m_PauseTime = engine::Time::RealTimeSinceStartup();
        else
            self->m_RemainTime -= engine::Time::RealTimeSinceStartup() - self->m_PauseTime;
    });
}

void UIMissionChange::LateUpdate()
{
    // One pass per second that Advance reports, so a long frame takes off several seconds at once.
    for (int i = MissionClock::Advance(m_Tick, engine::Time::UnscaledDeltaTime()); i > 0; --i) {
        m_RemainTime -= 1;
        UpdateAdLabel();
    }
}

void UIMissionChange::UpdateAdLabel()
{
    if (!m_LabelOfAd)
        return;
    // Zero still counts as waiting, matching the lock in OnTouchAd. From 1.4 the steps give 0.4,
    // then -0.6, and that last one switches to the offer text.
    m_LabelOfAd->SetText(m_RemainTime < 0 ? TextManager::Instance().GetBundleText(kTEXT_RELOAD_WITH_AD) : MissionClock::MinuteText(m_RemainTime));
}

void UIMissionChange::OnTouchAd()
{
    if (m_RemainTime >= 0) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    ScreenFeedback::PauseMusic();
    engine::Ref<UIMissionChange> self(this);
    AppLovinManager::Instance()->ShowRewardedVideo([self](AppLovinManager::kSTATE state) {
        ScreenFeedback::ResumeMusic();
        if (self && !AppLovinManager::IsNotRewardState(state))
            self->RequestChange(true);
    });
}

void UIMissionChange::OnTouchCash()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (!DataManager::Instance()->HasItemQty(Constants::kITEM_CASH, TableManager::Instance()->GetValue(Constants::kVALUE_MISSION_CHANGE_PRICE), true))
        return;
    PopupManager::PlayEffect(kSFX::PURCHASE);
    RequestChange(false);
}

void UIMissionChange::RequestChange(bool isShowAd)
{
    engine::Ref<UIMissionChange> self(this);
    DataManager::Instance()->ReqChangeMission(isShowAd, [self, isShowAd] {
        GameManager::Instance()->Notify<UIMission>(UIMission::kNOTIFY::Change);
        if (isShowAd) {
            // The game clock is set back onto the moment of the reroll (the cool-down's start).
            DataManager& data = *DataManager::Instance();
            const int64_t cooldown = TableManager::Instance()->GetValue(Constants::kVALUE_MISSION_CHANGE_AD_COOLDOWN);
            // AD_EDDT is in milliseconds and the cool-down in seconds: an end of 1,000,000 with a
            // cool-down of 300 sets the clock to 700,000.
            data.SetServerDT(data.UserMissionData()->AD_EDDT - cooldown * 1000);
        }
        if (self)
            self->OnEscapeEvent();
    });
}

void UIMissionChange::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

void UIMissionChange::DisposeObject()
{
    if (m_FocusListener)
        GameManager::OnApplicationFocusEvent.Remove(*m_FocusListener);
    // Cleared so that a repeated disposal does not remove the same listener id again.
    m_FocusListener.reset();
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIMissionChange)

}
