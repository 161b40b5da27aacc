#include "screens/UIItemPopup.h"
#include "data/Constants.h"
#include "data/GameCodes.h"
#include "engine/templates/ComponentRegistry.h"
#include "text/TextFormat.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"

namespace game {

QUILL_REGISTER_COMPONENT(UIItemPopup)

void UIItemPopup::Open(std::queue<ItemQtyData> queue, std::function<void()> closed)
{
    // Passed as a copy, because it is needed again below when the push fails.
    UIItemPopup* popup = GameManager::Instance()->Push<UIItemPopup>(Constants::kPREFAB_UI_COMMON_ITEM_POPUP, closed);
    if (popup)
        popup->UpdateUI(std::move(queue));
    else if (closed)
        closed();
}

void UIItemPopup::UpdateUI(std::queue<ItemQtyData> queue)
{
    m_Queue = std::move(queue);
    if (m_Queue.empty()) {
        GameManager::Instance()->Pop(this);
        return;
    }
    ShowItem(m_Queue.front());
}

void UIItemPopup::ShowItem(const ItemQtyData& item)
{
    if (engine::Label* label = m_LabelOfItem.Get())
        label->SetText(FormatBundleText(kTEXT_ITEM_NAME_FORMAT, TextManager::Instance().GetBundleText(item.ITEM_CODE), item.QTY));
    if (engine::Sprite* icon = m_SpriteOfIcon.Get())
        SpriteManager::ShowItem(*icon, item.ITEM_CODE, false);
    if (engine::Tween* animation = m_Animation.Get()) {
        animation->ResetToBeginning();
        animation->PlayForward();
    }
    PopupManager::PlayEffect(kSFX::REWARD);
}

void UIItemPopup::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (!m_Queue.empty())
        m_Queue.pop();
    if (m_Queue.empty()) {
        GameManager::Instance()->Pop(this);
        return;
    }
    ShowItem(m_Queue.front());
}

void UIItemPopup::DisposeObject()
{
    // The lobby's check for a collectable episode reward follows here once the lobby exists; it does
    // nothing in this game.
    m_Queue = {};
    SLayer::DisposeObject();
}

}
