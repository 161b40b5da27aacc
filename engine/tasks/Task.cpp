#include "engine/tasks/Task.h"
#include "engine/core/Time.h"

namespace engine {

Task& Task::operator=(Task&& o) noexcept
{
    if (this != &o) {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Task::~Task()
{
    if (m_Handle)
        m_Handle.destroy();
}

void NextFrame::Fill(TaskWait& w) const
{
    w = {};
    w.WaitKind = TaskWait::Kind::NextFrame;
    w.Frame = Time::FrameCount();
}

void Seconds::Fill(TaskWait& w) const
{
    w = {};
    w.WaitKind = TaskWait::Kind::ScaledTime;
    w.Until = Time::TimeSinceStart() + double(Value);
}

void RealSeconds::Fill(TaskWait& w) const
{
    w = {};
    w.WaitKind = TaskWait::Kind::RealTime;
    w.Until = Time::RealTimeSinceStartup() + double(Value);
}

void WaitUntil::Fill(TaskWait& w) const
{
    w = {};
    w.WaitKind = TaskWait::Kind::Condition;
    w.Condition = Condition;
}

}
