#pragma once
// FixedPosition: keeps an edge-anchored widget at its edge on screens taller (portrait) or wider
// (landscape) than the 720 × 1280 reference, by shifting its node by the screen fit's FixPixel.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "shell/DelayedLayoutStep.h"
#include "shell/GameManager.h"

namespace game {

class FixedPosition : public DelayedLayoutStep {
    QUILL_CLASS(FixedPosition, DelayedLayoutStep)
    QUILL_FIELDS(m_StartDelay, m_IsAutoStart, m_IsUpdateNotch, m_Type)
public:
    QUILL_NESTED_ENUM(kTYPE, None, Top, Bottom, HalfTop, HalfBottom, Left, Right)

    float m_StartDelay { 0 };
    bool m_IsAutoStart { true };
    /// Kept for authored templates; the notch needs no shift of its own here.
    bool m_IsUpdateNotch { false };
    kTYPE m_Type { kTYPE::None };

    /// Applies `type` at once and removes the component.
    void UpdatePosition(kTYPE type);
    /// The position moved as `type` says for this fit: portrait Top +FixPixel.y, Bottom −, HalfTop
    /// and HalfBottom half of it; landscape Right +FixPixel.x, Left −; anything else unchanged.
    static engine::Vec3 Shifted(engine::Vec3 position, kTYPE type, engine::Vec2 fixPixel, GameManager::kORIENTATION orientation);

protected:
    bool IsAutoStart() const override { return m_IsAutoStart; }
    float StartDelay() const override { return m_StartDelay; }
    void Apply() override;
};

}
