#pragma once
// UITouchEffect: the pooled feedback played where a finger is lifted. While shown it watches its
// particle effect and returns itself to its pool once the effect has stopped. The engine's particle
// system is not in this tree yet: the effect is asked through m_IsPlaying, which the particle system
// will answer (an effect with nothing to ask has stopped at once).
#include "shell/SObject.h"
#include <functional>

namespace game {

class UITouchEffect : public SObject {
    QUILL_CLASS(UITouchEffect, SObject)
public:
    /// Whether the effect is still playing.
    std::function<bool()> m_IsPlaying;

    /// Back to the pool of UITouchEffect.
    void DisposeObject() override;

protected:
    void Update() override;
};

}
