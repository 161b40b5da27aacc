/*
 * Shows one language by name and reports touches through a static event. The slot does not mark
 * itself as selected: whoever listens calls SetSelected on the slots.
 */
#include "screens/UILanguageSlot.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"
#include "text/LocalizationFontSettings.h"
#include "text/TextManager.h"

namespace game {

void UILanguageSlot::UpdateUI(const LocalizationData& data)
{
    // Kept because the touch event and the chooser's comparison both read the language from it
    // later.
    m_Data = data;
    GetNode()->SetName(data.m_Language);
    // A language with no font entry, or one with an empty path, leaves the label in the font it
    // already has.
    if (engine::Label* label = m_LabelOfSlot.Get()) {
        label->SetText(TextManager::Instance().GetBundleText(LocalizationData::DisplayNameTextCode(data.m_Language)));
        // Each name is written in its own script (한국어, ภาษาไทย, 中文): printed in that language's font.
        if (auto font = LocalizationFontSettings::Instance().GetFontOf(data.m_Language, FontType::Medium); font && !font->m_Path.empty())
            label->SetFont(font->m_Path, font->m_FaceIndex);
    }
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
