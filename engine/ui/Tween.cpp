#include "engine/ui/Tween.h"
#include "engine/core/Time.h"
#include "engine/ui/Listeners.h"
#include <algorithm>

namespace engine {

float Ease(Easing easing, float t)
{
    t = std::clamp(t, 0.f, 1.f);
    switch (easing) {
    case Easing::EaseIn: return t * t;
    case Easing::EaseOut: return 1 - (1 - t) * (1 - t);
    // Two parabolas meet at t = 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    case Easing::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default: return t;
    }
}

void Tween::Play(bool forward)
{
    m_Forward = forward;
    m_DelayLeft = m_Delay;
    m_Playing = true;
}

void Tween::ResetToBeginning(bool forward)
{
    m_Playing = false;
    Sample(forward ? 0.f : 1.f);
}

void Tween::Sample(float progress)
{
    m_Progress = std::clamp(progress, 0.f, 1.f);
    Apply(Ease(m_Easing, m_Progress));
}

void Tween::Start()
{
    if (m_PlayOnStart) {
        Sample(0);
        PlayForward();
    }
}

void Tween::Update()
{
    if (!m_Playing)
        return;
    float dt = m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (m_DelayLeft > 0) {
        // The part of the frame past the delay already moves the tween.
        float used = std::min(m_DelayLeft, dt);
        m_DelayLeft -= used;
        dt -= used;
        if (m_DelayLeft > 0)
            return;
    }
    // A duration of 0 or less completes the whole run in one step.
    float step = m_Duration > 0 ? dt / m_Duration : 1.f;
    float next = m_Progress + (m_Forward ? step : -step);
    Sample(next);
    bool done = m_Forward ? m_Progress >= 1.f : m_Progress <= 0.f;
    if (!done)
        return;
    // Cleared before the listeners run, so that one of them can call Play and keep the tween
    // going.
    m_Playing = false;
    CallListeners(m_FinishedListeners, m_OnFinished);
}

}
