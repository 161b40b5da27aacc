#pragma once
// UIPopUpButton: a pooled button of a popup. A touch runs its action first and then closes its popup,
// so the popup is still open while the action runs. Returns itself to its pool when disposed.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include "shell/UIPopUpSpriteButtonData.h"
#include <functional>
#include <string_view>
#include <vector>

namespace game {

class UIPopUpButton : public SLayer {
    QUILL_CLASS(UIPopUpButton, SLayer)
    QUILL_FIELDS(m_Button, m_ButtonLabelText, m_ButtonSprite, m_ButtonSpriteList)
    QUILL_METHODS(OnTouchButton)
public:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Label> m_ButtonLabelText;
    engine::Ref<engine::Sprite> m_ButtonSprite;
    /// The styles, by index (0 cancel, 1 confirm).
    std::vector<UIPopUpSpriteButtonData> m_ButtonSpriteList;
    /// Closes the popup the button belongs to.
    std::function<void()> m_PopUpExit;
    /// What the button does; may be empty.
    std::function<void()> m_Callback;

    /// Places the button, labels it, applies style `spriteIndex` and remembers the action and the exit.
    void UpdateUI(engine::Vec3 position, std::string_view label, int spriteIndex, std::function<void()> callback,
        std::function<void()> exit);
    /// The action (if any), then the exit.
    void OnTouchButton();
    /// Forgets the callbacks and goes back to the pool of UIPopUpButton.
    void DisposeObject() override;
};

}
