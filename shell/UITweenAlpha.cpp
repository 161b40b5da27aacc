#include "shell/UITweenAlpha.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <algorithm>

namespace game {

void UITweenAlpha::Awake()
{
    if (m_Widget.IsNull())
        m_Widget = GetNode()->GetComponent<engine::Widget>();
    if (m_Widget.IsNull())
        engine::Log::Error("UITweenAlpha - {} has no widget to fade", GetNode()->Path());
}

void UITweenAlpha::Restart()
{
    m_PlayTime = 0;
    m_IsReverse = false;
    // A delay of 0 is no wait: the first pass starts with the first frame.
    m_IsEndStartDelay = m_StartDelay > 0;
}

void UITweenAlpha::ResetToPlay()
{
    // Called directly because a component that is already enabled may get no OnEnable to do it.
    Restart();
    SetEnabled(true);
}

void UITweenAlpha::Update()
{
    // Unscaled, like the rest of the interface: a paused story still fades its buttons.
    m_PlayTime += engine::Time::UnscaledDeltaTime();
    if (m_IsEndStartDelay) {
        if (m_PlayTime <= m_StartDelay)
            return;
        m_IsEndStartDelay = false;
        m_PlayTime = 0;
    }
    // A pass of 0 seconds counts as finished, which avoids dividing by zero. From 0 to 1 over 2
    // seconds, a play time of 0.5 gives 0.25 forward and 0.75 in reverse.
    float fraction = m_During > 0 ? std::clamp(m_PlayTime / m_During, 0.f, 1.f) : 1.f;
    float from = m_IsReverse ? m_To : m_From;
    float to = m_IsReverse ? m_From : m_To;
    if (engine::Widget* widget = m_Widget.Get())
        widget->SetAlpha(from + fraction * (to - from));
    switch (m_Type) {
    case kTYPE::Once:
        if (m_PlayTime >= m_During)
            SetEnabled(false);
        break;
    case kTYPE::Loop:
        if (fraction >= 1)
            m_PlayTime = 0;
        break;
    case kTYPE::PingPong:
        if (fraction >= 1) {
            m_PlayTime = 0;
            m_IsReverse = !m_IsReverse;
        }
        break;
    }
}

QUILL_REGISTER_COMPONENT(UITweenAlpha)

}
