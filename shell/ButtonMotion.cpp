#include "shell/ButtonMotion.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <algorithm>

namespace game {

engine::Node* ButtonMotion::Target() const
{
    engine::Node* target = m_MotionTarget.Get();
    return target ? target : GetNode();
}

float ButtonMotion::Evaluate(float t) const
{
    const auto& keys = m_AnimCurveOfMotion;
    float value = t;
    if (!keys.empty()) {
        // The keys must be sorted by ascending x. The strict comparison gives a.x <= t < b.x for
        // the pair used below, so the division there is never by zero.
        auto after = std::find_if(keys.begin(), keys.end(), [t](const engine::Vec2& k) { return k.x > t; });
        if (after == keys.begin())
            value = keys.front().y;
        else if (after == keys.end())
            value = keys.back().y;
        else {
            const engine::Vec2& a = *(after - 1);
            const engine::Vec2& b = *after;
            value = a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
        }
    }
    return std::clamp(value, 0.f, 1.f);
}

void ButtonMotion::MoveTo(engine::Vec3 goal)
{
    if (!IsActiveAndEnabled())
        return;
    // Starts from where the target is now, so a release halfway through a press turns back without
    // a jump.
    m_Begin = Target()->LocalPosition();
    m_Goal = goal;
    m_Elapsed = 0;
    m_Moving = true;
}

void ButtonMotion::OnEnable()
{
    m_StartPos = Target()->LocalPosition();
    m_Moving = false;
}

void ButtonMotion::Update()
{
    if (!m_Moving)
        return;
    // Unscaled: buttons answer the finger even while the story's time is paused.
    m_Elapsed += engine::Time::UnscaledDeltaTime();
    engine::Node* target = Target();
    // Tested before the division below, so a duration of 0 goes straight to the goal, and the last
    // frame lands on it exactly.
    if (m_Elapsed >= m_Duration) {
        target->SetLocalPosition(m_Goal);
        m_Moving = false;
        return;
    }
    float k = Evaluate(m_Elapsed / m_Duration);
    target->SetLocalPosition(m_Begin + (m_Goal - m_Begin) * k);
}

void ButtonMotion::OnPointerPress(const engine::PointerEvent&) { MoveTo(m_StartPos + m_MotionPos); }

void ButtonMotion::OnPointerRelease(const engine::PointerEvent&) { MoveTo(m_StartPos); }

void ButtonMotion::OnPointerDragOut(const engine::PointerEvent&) { MoveTo(m_StartPos); }

QUILL_REGISTER_COMPONENT(ButtonMotion)

}
