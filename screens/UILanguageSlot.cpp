#include "screens/UILanguageSlot.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include "text/TextManager.h"

namespace game {

void UILanguageSlot::UpdateUI(const LocalizationData& data)
{
    m_Data = data;
    GetNode()->SetName(data.m_Language);
    if (engine::Label* label = m_LabelOfSlot.Get())
        label->SetText(TextManager::Instance().GetBundleText(LocalizationData::DisplayNameTextCode(data.m_Language)));
}

void UILanguageSlot::SetSelected(bool selected)
{
    if (engine::Sprite* sprite = m_SpriteOfSlot.Get())
        sprite->SetSpriteName(selected ? m_LanguageSlotOnSprite : m_LanguageSlotOffSprite);
}

void UILanguageSlot::OnTouchSlot() { LanguageChangedEvent.Raise(m_Data.m_Language); }

void UILanguageSlot::DisposeObject()
{
    if (auto* pool = PoolManager::Instance())
        pool->Push<UILanguageSlot>(this);
}

QUILL_REGISTER_COMPONENT(UILanguageSlot)

}
