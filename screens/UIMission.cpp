#include "screens/UIMission.h"
#include "data/GameCodes.h"
#include "screens/UIItemPopup.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MissionClock.h"
#include "screens/ScreenFeedback.h"
#include "screens/ScreenHelpers.h"
#include "screens/UIMissionChange.h"
#include "services/AppLovinManager.h"
#include "screens/MissionLinks.h"
#include "shell/Installed.h"
#include "shell/EventManager.h"
#include "shell/GameManager.h"
#include "shell/NodeExtension.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include "shell/UIToast.h"
#include "text/TextFormat.h"
#include "text/TextManager.h"

namespace game {

namespace {

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

}

void UIMission::Initialization()
{
    SLayer::Initialization();
    // A page of the lobby strip: the lobby takes the back key and is the top layer.
    IsEscapeEvent = false;
    IsTopCheckable = false;
    const TableManager& tables = *TableManager::Instance();
    SetLabel(m_LabelOfReductionWithCashButton, std::to_string(tables.GetValue(Constants::kVALUE_MISSION_REDUCTION_PRICE)));
    // The full length of a mission, against which UpdateTimer measures the gauge.
    m_NeedTime = tables.GetValue(Constants::kVALUE_MISSION_NEED_TIME);
    engine::Ref<UIMission> self(this);
    // The returned handle is kept because DisposeObject needs it to remove the listener.
    m_FocusListener = GameManager::OnApplicationFocusEvent.Add([self](bool hasFocus) {
        if (self)
            self->OnFocus(hasFocus);
    });
    CheckState();
}

void UIMission::Show()
{
    SLayer::Show();
    CheckState();
}

// Change means another mission was chosen, so the widgets are redrawn with the state kept; Refresh
// reads the record again.
void UIMission::Notify(const engine::EnumCode& code)
{
    const auto notify = code.As<kNOTIFY>();
    if (notify == kNOTIFY::Change)
        UpdateState();
    else if (notify == kNOTIFY::Refresh)
        CheckState();
}

void UIMission::CheckState()
{
    DataManager& data = *DataManager::Instance();
    const game::UserMissionData* mission = data.UserMissionData();
    if (!mission || mission->EDDT == 0) {
        m_State = 0;
    } else {
        m_RemainAdTime = static_cast<float>(MissionClock::SecondsTo(mission->AD_EDDT));
        m_RemainTime = static_cast<double>(data.GetRemainMissionSeconds());
        m_State = m_RemainTime < 0 ? 2 : 1;
    }
    UpdateState();
    if (MissionLinks* links = Installed<MissionLinks>::Get())
        links->MissionChecked();
}

void UIMission::UpdateState()
{
    m_MissionData = DataManager::Instance()->GetCurrentMissionData();
    if (m_MissionData) {
        const std::string& place = TextManager::Instance().GetBundleText(m_MissionData->INDEX);
        SetLabel(m_LabelOfPlace, place);
        SetLabel(m_LabelOfProgressPlace, place);
        if (m_TextureOfLocation) {
            SpriteManager::UpdateMissionLocation(*m_TextureOfLocation, m_MissionData->IMAGE_NAME);
        }
    } else {
        engine::Log::Error("UIMission::UpdateState - the current mission has no row in the mission table");
    }
    SetActive(m_RootOfChangeButton, false);
    SetActive(m_RootOfConfirmButton, false);
    SetActive(m_RootOfReductionButtons, false);
    if (m_LabelOfMissionTimer)
        m_LabelOfMissionTimer->GetNode()->SetActive(false);
    if (m_SpriteOfGuage)
        m_SpriteOfGuage->GetNode()->SetActive(m_State != 0);
    SetActive(m_RootOfMissionProgress, m_State != 0);
    SetActive(m_RootOfPlace, m_State == 0);
    // The place's name plate stays while the mission runs and once it is over.
    SetActive(m_RootOfLocationProgress, m_State != 0);
    SetActive(m_RootOfMissionDetails, m_State == 0);
    UpdateDetails();
    const TextManager& texts = TextManager::Instance();
    switch (m_State) {
    case 0:
        SetLabel(m_LabelOfConfirm, texts.GetBundleText(kTEXT_START));
        SetActive(m_RootOfChangeButton, true);
        SetActive(m_RootOfConfirmButton, true);
        if (m_SpriteOfGuage)
            m_SpriteOfGuage->SetFillAmount(0);
        break;
    case 1:
        SetLabel(m_LabelOfMissionState, texts.GetBundleText(kTEXT_RUNNING));
        SetActive(m_RootOfReductionButtons, true);
        if (m_LabelOfMissionTimer)
            m_LabelOfMissionTimer->GetNode()->SetActive(true);
        UpdateTimer();
        UpdateAdButton();
        break;
    default:
        SetLabel(m_LabelOfMissionState, texts.GetBundleText(kTEXT_FINISHED));
        SetActive(m_RootOfConfirmButton, true);
        SetLabel(m_LabelOfConfirm, texts.GetBundleText(kTEXT_CONFIRM));
        if (m_SpriteOfGuage)
            m_SpriteOfGuage->SetFillAmount(1);
        break;
    }
}

void UIMission::UpdateDetails()
{
    ReturnRewardCells();
    if (m_State != 0 || !m_MissionData)
        return;
    SetLabel(m_LabelOfNeedTime, FormatLocalText(kTEXT_NEED_TIME, MissionClock::TimeText(static_cast<int64_t>(m_NeedTime))));
    engine::Node* parent = m_RootOfRewards ? m_RootOfRewards.Get() : GetNode();
    PoolManager& pools = *PoolManager::Instance();
    if (!pools.HasKey<UIMailRewardSlot>())
        pools.Create<UIMailRewardSlot>(Constants::kPREFAB_UI_MAIL_REWARD_SLOT, 1);
    const auto& rewards = m_MissionData->REWARD;
    for (size_t i = 0; i < rewards.size(); ++i) {
        UIMailRewardSlot* cell = pools.Pop<UIMailRewardSlot>(parent);
        if (!cell)
            break;
        cell->UpdateUI({ rewards[i].ITEM_CODE, rewards[i].QTY }, false, false);
        cell->GetNode()->SetLocalPosition({ (float(i) - float(rewards.size() - 1) / 2) * kREWARD_SPACING, 0, 0 });
        cell->Show();
        m_ListOfReward.emplace_back(cell);
    }
}

void UIMission::ReturnRewardCells() { GameManager::DisposeObjectList(&m_ListOfReward); }

void UIMission::LateUpdate()
{
    if (m_State != 1)
        return;
    // Real frame time, as the game clock counts it.
    const float dt = engine::Time::UnscaledDeltaTime();
    // Advance tells how many ticks this frame completes. A long frame can complete several, and
    // each takes kTIME_TICK off, so the countdown does not fall behind.
    for (int i = MissionClock::Advance(m_AdTick, dt); i > 0; --i) {
        m_RemainAdTime -= kTIME_TICK;
        UpdateAdButton();
    }
    // The state is tested again on each pass because UpdateTimer can end the mission through
    // CheckState; the ticks left over are then dropped.
    for (int i = MissionClock::Advance(m_Tick, dt); i > 0 && m_State == 1; --i) {
        m_RemainTime -= kTIME_TICK;
        UpdateTimer();
    }
}

void UIMission::UpdateTimer()
{
    if (m_State != 2 && m_RemainTime >= 0) {
        SetLabel(m_LabelOfMissionTimer, MissionClock::TimeText(static_cast<int64_t>(m_RemainTime)));
        // The share of the mission already done: with 3600 needed and 900 left, 1 - 0.25 fills
        // 0.75. A need of 0 or less shows a full gauge instead of dividing by it.
        if (m_SpriteOfGuage)
            m_SpriteOfGuage->SetFillAmount(m_NeedTime > 0 ? static_cast<float>(1.0 - m_RemainTime / m_NeedTime) : 1.f);
        return;
    }
    // The local time ran out. The record is read again, which either finishes the mission or sets
    // the countdown right.
    CheckState();
}

void UIMission::UpdateAdButton()
{
    const int32_t cooldown = TableManager::Instance()->GetValue(Constants::kVALUE_MISSION_REDUCTION_AD_COOLDOWN);
    // A cooldown of -1 turns the countdown off, so the button keeps its plain caption.
    if (cooldown != -1 && m_RemainAdTime >= 0)
        SetLabel(m_LabelOfReductionWithAdButton, MissionClock::TimeText(static_cast<int64_t>(m_RemainAdTime)));
    else
        SetLabel(m_LabelOfReductionWithAdButton, TextManager::Instance().GetBundleText(kTEXT_REDUCTION_AD));
}

// Takes the time spent away off both countdowns at once: leaving at 100 s and returning at 160 s
// takes off 60. The labels follow on the next tick, where a mission time below 0 leads to
// CheckState.
void UIMission::OnFocus(bool hasFocus)
{
    if (!hasFocus) {
        m_PauseTime = engine::Time::RealTimeSinceStartup();
        return;
    }
    const double away = engine::Time::RealTimeSinceStartup() - m_PauseTime;
    m_RemainTime -= away;
    m_RemainAdTime -= static_cast<float>(away);
}

void UIMission::OnTouchChange()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Push<UIMissionChange>(Constants::kPREFAB_UI_MISSION_CHANGE);
}

void UIMission::OnTouchReductionWithAd()
{
    if (m_RemainAdTime > 0) {
        PopupManager::PlayEffect(kSFX::LOCK);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    ScreenFeedback::PauseMusic();
    engine::Ref<UIMission> self(this);
    AppLovinManager::Instance()->ShowRewardedVideo([self](AppLovinManager::kSTATE state) {
        ScreenFeedback::ResumeMusic();
        using kSTATE = AppLovinManager::kSTATE;
        if (state == kSTATE::Failed || state == kSTATE::FailedToDisplay) {
            UIToast::ShowBundleText(kTEXT_AD_FAILED);
            return;
        }
        if (AppLovinManager::IsNotRewardState(state))
            return;
        DataManager::Instance()->ReqReductionMission(true, [self] {
            if (self)
                self->CheckState();
        });
    });
}

void UIMission::OnTouchReductionWithCash()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const int32_t price = TableManager::Instance()->GetValue(Constants::kVALUE_MISSION_REDUCTION_PRICE);
    if (!DataManager::Instance()->HasItemQty(Constants::kITEM_CASH, price, true))
        return;
    EventManager::Instance()->AppEvent(EventManager::kEVENT_NAME::PAY_MISSION_TIME);
    PopupManager::PlayEffect(kSFX::PURCHASE);
    engine::Ref<UIMission> self(this);
    DataManager::Instance()->ReqReductionMission(false, [self] {
        if (self)
            self->CheckState();
    });
}

void UIMission::OnTouchConfirm()
{
    engine::Ref<UIMission> self(this);
    if (m_State == 0) {
        DataManager::Instance()->ReqStartMission([self] {
            PopupManager::PlayEffect(kSFX::CONFIRM);
            if (self)
                self->CheckState();
        });
        return;
    }
    DataManager::Instance()->ReqFinishMission([self](DataManager::ItemQueue reward) {
        PopupManager::PlayEffect(kSFX::CONFIRM);
        if (self)
            self->CheckState();
        if (MissionLinks* links = Installed<MissionLinks>::Get())
            links->ShowReward(std::move(reward));
        else
            UIItemPopup::Open(std::move(reward));
    });
}

void UIMission::DisposeObject()
{
    if (m_FocusListener)
        GameManager::OnApplicationFocusEvent.Remove(*m_FocusListener);
    m_FocusListener.reset();
    ReturnRewardCells();
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIMission)

}
