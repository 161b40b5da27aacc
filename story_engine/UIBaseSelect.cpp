/*
 * Turns the rows of one choice into pooled answer slots and gives them back when the layer hides
 * or is disposed. Initialization prepares the pool that UpdateUI later pops from, and m_List holds
 * the slots on show in between.
 */
#include "story_engine/UIBaseSelect.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseSelect)

void UIBaseSelect::Initialization()
{
    UIBaseVNLayer::Initialization();
    if (!m_SelectPrefab.empty())
        PoolManager::Instance()->Create<UIBaseSelectSlot>(m_SelectPrefab, 3);
}

void UIBaseSelect::UpdateUI(const std::vector<VNSelectData>& list, float timeLimit)
{
    m_IsEnableDirection = true;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* slot = PoolManager::Instance()->Pop<UIBaseSelectSlot>(CacheTransform());
        if (!slot)
            continue;
        slot->UpdateUI(list[i]);
        // The index counts rows, so a failed pop leaves its cell empty; by default i = 2 stands at
        // (170, -260).
        slot->CacheTransform()->SetLocalPosition({ kSTART_POSITION_X + kCELL_WIDTH * float(i), kSTART_POSITION_Y - kCELL_HEIGHT * float(i), 0 });
        slot->Show();
        m_List.emplace_back(slot);
    }
    ShowTimeLimit(timeLimit);
    Show();
}

void UIBaseSelect::Hide()
{
    GameManager::DisposeObjectList(&m_List);
    UIBaseVNLayer::Hide();
}

void UIBaseSelect::DisposeObject()
{
    GameManager::DisposeObjectList(&m_List);
    UIBaseVNLayer::DisposeObject();
}

}
