#pragma once
// UIEndingSlot: one ending of the ending screen, placed in its layout with its slot type: the
// ending's picture, open or closed, and an enabled or disabled button.
#include "data/DirectionData.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include "story/StoryManager.h"

namespace game {

class UIEndingSlot : public SObject {
    QUILL_CLASS(UIEndingSlot, SObject)
    QUILL_FIELDS(m_SpriteOfBG, m_RootOfEnableButton, m_RootOfDisableButton, m_Type)
    QUILL_METHODS(OnTouch)
public:
    using kTYPE = StoryManager::kENDING_SLOT;
    static constexpr int32_t kTEXT_LOCKED_TOAST = 5016;

    engine::Ref<engine::Sprite> m_SpriteOfBG;
    engine::Ref<engine::Node> m_RootOfEnableButton;
    engine::Ref<engine::Node> m_RootOfDisableButton;
    kTYPE m_Type { kTYPE::Normal };
    /// The ending of this slot (TableManager's row); null when the table has none.
    const DirectionData* m_Data { nullptr };

    void UpdateUI();
    /// An ending whose condition holds is played (MetaLinks::EnterEnding); once it runs the ending
    /// screen closes and the lobby hides. Otherwise sound LOCKED and toast 5016.
    void OnTouch();
    void DisposeObject() override { m_Data = nullptr; }
};

}
