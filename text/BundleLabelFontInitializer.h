#pragma once
// BundleLabelFontInitializer: placed on a label in a template, gives it the current language's font of
// its weight when the template is built, then removes itself. Without a label it does nothing and
// stays (UpdateFont can be called once one is set).
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SObject.h"
#include "text/LocalizationFontData.h"

namespace game {

class BundleLabelFontInitializer : public SObject {
    QUILL_CLASS(BundleLabelFontInitializer, SObject)
    QUILL_FIELDS(m_Label, m_Type)
public:
    engine::Ref<engine::Label> m_Label;
    FontType m_Type { FontType::Medium };

    /// Sets the label's font to LocalizationFontSettings::GetFont(m_Type) (nothing when there is none).
    void UpdateFont();
    void DisposeObject() override { }

protected:
    void Awake() override;
};

/// Gives a label the current language's font of a weight; false (label unchanged) when the font
/// settings have none for it.
bool ApplyLanguageFont(engine::Label& label, FontType type);

}
