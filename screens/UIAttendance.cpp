#include "screens/UIAttendance.h"
#include "data/GameCodes.h"
#include "shell/PopupManager.h"
#include "text/TextFormat.h"
#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/ScreenCharacter.h"
#include "screens/ScreenFeedback.h"
#include "screens/ScreenHelpers.h"
#include "services/AppLovinManager.h"
#include "shell/GameManager.h"
#include "shell/SpriteManager.h"
#include "text/TextManager.h"

namespace game {

void UIAttendance::Initialization()
{
    SLayer::Initialization();
    if (m_Root)
        m_Root->SetActive(true);
    // The scripts bundle's attendance entries, as the rule tables read them.
    const std::vector<AttendanceData>& entries = ServerTableManager::Instance()->GetAttendanceDatas();
    if (entries.empty()) {
        engine::Log::Error("UIAttendance::Initialization - Scripts/ATTENDANCE has no entries; nothing to offer");
        return;
    }
    m_Data = entries[static_cast<size_t>(engine::Random::Range(0, int(entries.size()) - 1))];
    ShowCharacter(m_Data->CHARACTER_CODE);
    const TextManager& texts = TextManager::Instance();
    if (m_LabelOfComment)
        m_LabelOfComment->SetText(texts.GetBundleText(m_Data->STRING_INDEX));
    const int32_t qty = m_Data->REWARD.empty() ? 0 : m_Data->REWARD.front().QTY;
    if (m_LabelOfReward)
        m_LabelOfReward->SetText(std::to_string(qty));
    if (m_SpriteOfReward) {
        m_SpriteOfReward->GetNode()->SetActive(!m_Data->REWARD.empty());
        if (!m_Data->REWARD.empty())
            SpriteManager::UpdateItem(*m_SpriteOfReward, m_Data->REWARD.front().ITEM_CODE, true, kREWARD_ICON_SIZE);
    }
    if (m_LabelOfAdButton)
        m_LabelOfAdButton->SetText(FormatBundleText(kTEXT_WATCH_AD, qty * 2));
}

void UIAttendance::ShowCharacter(int32_t characterCode)
{
    VNCharacterData character;
    character.CODE = characterCode;
    character.MOUTH = true;
    character.BODY = (characterCode == 1 || characterCode == 2 || characterCode == 4) ? 1 : 0;
    // Without its own anchor the character hangs under the popup's node, one depth above this
    // layer.
    m_Character = screens::ShowCharacter(m_TransOfCharacter ? *m_TransOfCharacter : *GetNode(), character, Depth + 1);
}

void UIAttendance::Take(bool isAd)
{
    // Empty when the table had no entries, so there is nothing to claim.
    if (!m_Data)
        return;
    engine::Ref<UIAttendance> self(this);
    DataManager::Instance()->ReqAttendance(m_Data->INDEX, isAd, [self](DataManager::ItemQueue) {
        // The popup closes on the answer rather than on the touch, and may already be gone by
        // then.
        if (self)
            GameManager::Instance()->Pop(self.Get());
    });
}

void UIAttendance::OnTouchConfirm()
{
    PopupManager::PlayEffect(kSFX::REWARD);
    Take(false);
}

void UIAttendance::OnTouchAd()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UIAttendance> self(this);
    AppLovinManager::Instance()->ShowRewardedVideo([self](AppLovinManager::kSTATE state) {
        PopupManager::PlayEffect(kSFX::REWARD);
        if (self && !AppLovinManager::IsNotRewardState(state))
            self->Take(true);
    });
}

void UIAttendance::DisposeObject()
{
    if (m_Character)
        m_Character->DisposeObject();
    // Cleared so that a repeated dispose does not return the same slot twice.
    m_Character = nullptr;
    SLayer::DisposeObject();
}

QUILL_REGISTER_COMPONENT(UIAttendance)

}
