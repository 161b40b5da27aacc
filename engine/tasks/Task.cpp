#include "engine/tasks/Task.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include <exception>

namespace engine {

void Task::promise_type::unhandled_exception()
{
    // The game reports failures through return values; an exception escaping a routine is a bug. It
    // ends the routine (and its chain, whose parent resumes as if it finished) instead of the program.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Task - a routine threw: {}", e.what());
    } catch (...) {
        Log::Error("Task - a routine threw");
    }
}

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
