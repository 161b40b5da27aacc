#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDelta)
{
    if (unscaledDelta < 0)
        unscaledDelta = 0;
    // A long stall (a breakpoint, the machine asleep) must not become one giant animation step.
    const float kMaxDelta = 1.f / 3.f;
    s_RealTime += unscaledDelta;
    s_UnscaledDeltaTime = unscaledDelta > kMaxDelta ? kMaxDelta : unscaledDelta;
    s_DeltaTime = s_UnscaledDeltaTime * s_TimeScale;
    s_Time += s_DeltaTime;
    ++s_FrameCount;
}

void Time::Reset()
{
    s_DeltaTime = s_UnscaledDeltaTime = 0;
    s_FixedDeltaTime = 1.f / 50.f;
    s_TimeScale = 1;
    s_Time = s_RealTime = 0;
    s_FrameCount = 0;
}

}
