#pragma once
// UISelectTimer: the countdown of a timed choice, a bar that empties. It stands still while the game
// waits on something else (the network indicator, the shop opened to buy hints, a pause) and, run out,
// tells the choice screen TimeOut and closes. Never takes the back key, never the top layer.
// Lifetime: pushed by the choice screen for a timed choice; popped by the time-out or by hiding the choice.
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <functional>

namespace game {

class UISelectTimer : public SLayer {
    QUILL_CLASS(UISelectTimer, SLayer)
    QUILL_FIELDS(m_SpriteOfSlider)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (Pause, 0), (Resume, 1))

    /// A filled sprite: full at the start, empty at the end.
    engine::Ref<engine::Sprite> m_SpriteOfSlider;
    float m_Duration { 0 };
    float m_RemainTime { 0 };
    bool m_IsPause { false };

    /// The open countdown, or null.
    static UISelectTimer* Open();

    void Initialization() override;
    /// Starts a countdown of `time` seconds, not paused.
    void UpdateUI(float time);
    void Notify(const engine::EnumCode& code) override;
    /// Whether the countdown stands still this step.
    bool IsHeld() const;

protected:
    void FixedUpdate() override;
};

}
