#include "screens/UIEndingSlot.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaLinks.h"
#include "screens/MetaScreen.h"
#include "screens/UIEnding.h"
#include "shell/Installed.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include "shell/UIToast.h"

namespace game {

void UIEndingSlot::UpdateUI()
{
    const DirectionData* data = nullptr;
    // The row and the answer are separate: a slot with a row whose condition fails still gets its
    // own picture, in the closed state.
    bool possible = StoryManager::Instance()->TryGetEndingCondition(m_Type, data);
    m_Data = data;
    if (m_SpriteOfBG) {
        std::string name = data ? SpriteManager::EndingStatusName(m_Type == kTYPE::Normal, data->DIRECTION_FILE, possible)
                                : std::string("ending_none");
        meta::SetSpriteOr(*m_SpriteOfBG, UIEnding::kATLAS, name, "ending_none", "UIEndingSlot::UpdateUI");
    }
    if (m_RootOfEnableButton)
        m_RootOfEnableButton->SetActive(possible);
    if (m_RootOfDisableButton)
        m_RootOfDisableButton->SetActive(!possible);
}

void UIEndingSlot::OnTouch()
{
    if (!m_Data || !DataManager::Instance()->IsEndingCondition(m_Data)) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        UIToast::ShowBundleText(kTEXT_LOCKED_TOAST);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    MetaLinks* links = Installed<MetaLinks>::Get();
    if (!links) {
        engine::Log::Error("UIEndingSlot::OnTouch - no ending player for episode {}", m_Data->INDEX);
        return;
    }
    links->EnterEnding([] {
        GameManager::Instance()->Pop<UIEnding>();
        MetaLinks::CallHideLobby();
    }, *m_Data);
}

QUILL_REGISTER_COMPONENT(UIEndingSlot)

}
