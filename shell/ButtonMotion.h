#pragma once
// ButtonMotion: the small give of a button under the finger. Pressed, its target slides by m_MotionPos;
// released or dragged out, it slides back, each over m_Duration seconds along m_AnimCurveOfMotion.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/PointerReceiver.h"
#include "shell/SObject.h"
#include <vector>

namespace game {

class ButtonMotion : public SObject, public engine::PointerReceiver {
    QUILL_CLASS(ButtonMotion, SObject)
    QUILL_FIELDS(m_MotionTarget, m_AnimCurveOfMotion, m_MotionPos, m_Duration)
public:
    /// The node that moves; this component's own node when unset.
    engine::Ref<engine::Node> m_MotionTarget;
    /// The easing as points (t, value) over t in 0 … 1, joined by straight lines; empty is linear.
    std::vector<engine::Vec2> m_AnimCurveOfMotion { { 0, 0 }, { 1, 1 } };
    /// Offset while pressed.
    engine::Vec3 m_MotionPos { 2, -2, 0 };
    float m_Duration { 0.2f };
    /// The target's rest position, taken whenever the component becomes enabled.
    engine::Vec3 m_StartPos;

    /// The curve's value at t (clamped to 0 … 1).
    float Evaluate(float t) const;
    /// Starts a move of the target towards `goal` (only while active), replacing one in progress.
    void MoveTo(engine::Vec3 goal);
    bool IsMoving() const { return m_Moving; }
    /// Stops the motion (the target stays where it is).
    void DisposeObject() override { m_Moving = false; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnPointerPress(const engine::PointerEvent&) override;
    void OnPointerRelease(const engine::PointerEvent&) override;
    void OnPointerDragOut(const engine::PointerEvent&) override;

private:
    engine::Node* Target() const;

    engine::Vec3 m_Begin;
    engine::Vec3 m_Goal;
    float m_Elapsed { 0 };
    bool m_Moving { false };
};

}
