#include "screens/UIEnding.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaScreen.h"
#include "screens/UIEndingSlot.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"

namespace game {

void UIEnding::Initialization()
{
    SLayer::Initialization();
    UpdateUI();
}

void UIEnding::UpdateUI()
{
    for (auto& slot : m_EndingSlots)
        if (slot)
            slot->UpdateUI();
}

void UIEnding::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UIEnding)

}
