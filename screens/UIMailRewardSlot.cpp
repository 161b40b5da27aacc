#include "screens/UIMailRewardSlot.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/ScreenFeedback.h"
#include "shell/PoolManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"

namespace game {

void UIMailRewardSlot::UpdateUI(const ItemQtyData& item, bool isDisable, bool isSelectable)
{
    m_Data = item;
    m_IsSelectable = isSelectable;
    if (!TableManager::Instance()->GetItemData(item.ITEM_CODE))
        engine::Log::Warning("UIMailRewardSlot::UpdateUI - item {} is not in the item table; shown by its quantity only", item.ITEM_CODE);
    // The item's sprite of the Item atlas at its own pixels, fitted into the cell.
    if (engine::Sprite* icon = m_SpriteOfIcon.Get())
        SpriteManager::UpdateItem(*icon, item.ITEM_CODE, true, kMAX_CELL_SIZE);
    if (engine::Label* qty = m_LabelOfQTY.Get())
        qty->SetText(std::to_string(item.QTY));
    if (engine::Node* selector = m_RootOfSelector.Get())
        selector->SetActive(false);
    UpdateDisable(isDisable);
}

void UIMailRewardSlot::UpdateDisable(bool isDisable)
{
    if (engine::Node* overlay = m_RootOfDisable.Get())
        overlay->SetActive(isDisable);
}

void UIMailRewardSlot::OnTouch()
{
    if (!m_IsSelectable)
        return;
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (engine::Node* selector = m_RootOfSelector.Get())
        selector->SetActive(!selector->ActiveSelf());
}

// The selector node's active flag is the selection itself, with no separate field; a row without a
// selector counts as not selected.
bool UIMailRewardSlot::IsSelected() const
{
    const engine::Node* selector = m_RootOfSelector.Get();
    return selector && selector->ActiveSelf();
}

void UIMailRewardSlot::DisposeObject() { PoolManager::Instance()->Push<UIMailRewardSlot>(this); }

QUILL_REGISTER_COMPONENT(UIMailRewardSlot)

}
