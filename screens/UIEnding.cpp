/*
 * Shows the ending screen by letting each placed slot work out its own state, once on opening and
 * again whenever UpdateUI is called.
 */
#include "screens/UIEnding.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/MetaScreen.h"
#include "screens/UIEndingSlot.h"
#include "shell/GameManager.h"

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
    meta::PlaySfx("CANCEL");
    GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UIEnding)

}
