/*
 * Gives a label the current language's font and, where there is one, its bold face. The component
 * runs this once from Awake and then destroys itself, while ApplyLanguageFont offers the same step
 * to other callers.
 */
#include "text/BundleLabelFontInitializer.h"
#include "engine/templates/ComponentRegistry.h"
#include "text/LocalizationFontSettings.h"

namespace game {

bool ApplyLanguageFont(engine::Label& label, FontType type)
{
    auto font = LocalizationFontSettings::Instance().GetFont(type);
    // An entry with an empty path counts as no font.
    if (!font || font->m_Path.empty())
        return false;
    label.SetFont(font->m_Path, font->m_FaceIndex);
    // Bold runs in the text use the language's bold face rather than an emboldened regular one.
    if (auto bold = LocalizationFontSettings::Instance().GetFont(FontType::Bold); bold && !bold->m_Path.empty())
        label.SetBoldFont(bold->m_Path, bold->m_FaceIndex);
    // Only the requested weight decides the result; a language without a bold face still gives
    // true.
    return true;
}

void BundleLabelFontInitializer::UpdateFont()
{
    if (m_Label)
        ApplyLanguageFont(*m_Label, m_Type);
}

void BundleLabelFontInitializer::Awake()
{
    if (!m_Label)
        return;
    UpdateFont();
    Destroy();
}

QUILL_REGISTER_COMPONENT(BundleLabelFontInitializer)

}
