#pragma once
// UIFade: the layer that fades the screen to its background colour (template Prefabs/UI/Common/UIFade) and then
// closes itself. Callers push it and rely on that removal; the dispose callback given to Push runs then.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Widget.h"
#include "shell/SLayer.h"
#include <string_view>

namespace game {

class UIFade : public SLayer {
    QUILL_CLASS(UIFade, SLayer)
    QUILL_FIELDS(m_FadeTime, m_SpriteBG)
public:
    /// Seconds from clear to the full background colour.
    float m_FadeTime { 1.5f };
    /// The full-screen background that is faded in.
    engine::Ref<engine::Widget> m_SpriteBG;
    /// Seconds since the fade began.
    float m_Time { 0 };

    /// The background starts clear and the clock at 0.
    void Initialization() override;
    void SetFadeDuration(float seconds) { m_FadeTime = seconds; }

protected:
    void Update() override;
};

}
