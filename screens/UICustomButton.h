#pragma once
// UICustomButton: one button of the character popup's row (pooled): a look of SpriteManager::kBUTTON,
// a bundle or local text, and what a touch does. The disabled looks dim the label, the enabled look
// brightens it; a touch sounds CONFIRM for the enabled looks and CANCEL for the others, then runs the
// action. DisposeObject returns it to its pool with the default label style and without its action.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SObject.h"
#include "shell/SpriteManager.h"
#include "text/LabelStyle.h"
#include <cstdint>
#include <functional>

namespace game {

class UICustomButton : public SObject {
    QUILL_CLASS(UICustomButton, SObject)
    QUILL_FIELDS(m_Sprite, m_Label, m_LabelStyleOfEnable, m_LabelStyleOfDisable, m_LabelStyleOfDefault)
    QUILL_METHODS(OnTouch)
public:
    using kBUTTON = SpriteManager::kBUTTON;

    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Label> m_Label;
    LabelStyle m_LabelStyleOfEnable;
    LabelStyle m_LabelStyleOfDisable;
    LabelStyle m_LabelStyleOfDefault;
    std::function<void()> m_Callback;
    kBUTTON m_ButtonType { kBUTTON::Enable };

    /// Shows the button in look `buttonType` with text `textCode` (a bundle text, or a local one when
    /// `isBundle` is false); a touch runs `callback`.
    void UpdateUI(kBUTTON buttonType, int32_t textCode, bool isBundle, std::function<void()> callback);
    void OnTouch();
    void DisposeObject() override;
};

}
