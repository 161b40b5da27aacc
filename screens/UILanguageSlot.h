#pragma once
// UILanguageSlot: one language of the language chooser (pooled). A touch raises LanguageChangedEvent
// with its language; the chooser then marks the selected slot.
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/ListenerList.h"
#include "shell/SObject.h"
#include "text/LocalizationData.h"
#include <string>

namespace game {

class UILanguageSlot : public SObject {
    QUILL_CLASS(UILanguageSlot, SObject)
    QUILL_FIELDS(m_LabelOfSlot, m_SpriteOfSlot, m_LanguageSlotOnSprite, m_LanguageSlotOffSprite)
    QUILL_METHODS(OnTouchSlot)
public:
    /// Raised with the language of the slot touched.
    static inline ListenerList<const std::string&> LanguageChangedEvent;

    engine::Ref<engine::Label> m_LabelOfSlot;
    engine::Ref<engine::Sprite> m_SpriteOfSlot;
    std::string m_LanguageSlotOnSprite { "lang_on" };
    std::string m_LanguageSlotOffSprite { "lang_off" };

    /// Names the slot after its language and shows the language's name (bundle text by its code).
    void UpdateUI(const LocalizationData& data);
    /// The on sprite when `selected`, else the off sprite.
    void SetSelected(bool selected);
    const LocalizationData& Data() const { return m_Data; }

    void OnTouchSlot();
    /// Back to the pool of UILanguageSlot.
    void DisposeObject() override;

private:
    LocalizationData m_Data;
};

}
