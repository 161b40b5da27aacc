#include "shell/DelayedLayoutStep.h"
#include "engine/core/Time.h"

namespace game {

void DelayedLayoutStep::ApplyAndRemove()
{
    m_Waiting = false;
    Apply();
    Destroy();
}

void DelayedLayoutStep::Awake()
{
    if (!IsAutoStart())
        return;
    if (StartDelay() <= 0)
        ApplyAndRemove();
    else
        m_Waiting = true;
}

void DelayedLayoutStep::Update()
{
    if (!m_Waiting)
        return;
    // Unscaled: a layout must settle even while the game's time is slowed or paused.
    m_Waited += engine::Time::UnscaledDeltaTime();
    if (m_Waited >= StartDelay())
        ApplyAndRemove();
}

}
