#include "engine/scene/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <utility>

namespace engine {

TaskScheduler::~TaskScheduler() { Clear(); }

TaskHandle TaskScheduler::Start(Component* owner, Task task)
{
    if (!task.IsValid())
        return {};
    auto e = std::make_unique<Entry>();
    e->Id = m_NextId++;
    e->Owner = owner;
    e->OwnerAddress = owner;
    e->State = std::make_unique<TaskState>();
    e->Root = std::move(task);
    e->Root.Handle().promise().State = e->State.get();
    e->State->Current = e->Root.Handle();
    TaskHandle handle { e->Id };
    Entry& entry = *e;
    m_Entries.push_back(std::move(e));
    // Run to the first wait now, as a routine started from a hook is expected to begin at once.
    ++m_Stepping;
    Resume(entry);
    --m_Stepping;
    Compact();
    return handle;
}

void TaskScheduler::Stop(TaskHandle handle)
{
    for (auto& e : m_Entries)
        if (e->Id == handle.Id)
            e->Stopped = true;
    Compact();
}

void TaskScheduler::StopOwnedBy(const Component* owner)
{
    for (auto& e : m_Entries)
        if (e->OwnerAddress == owner)
            e->Stopped = true;
    Compact();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const
{
    for (auto& e : m_Entries)
        if (e->Id == handle.Id)
            return !e->Stopped && !e->State->Done;
    return false;
}

bool TaskScheduler::IsWaitOver(const TaskWait& w) const
{
    switch (w.WaitKind) {
    case TaskWait::Kind::None: return true;
    case TaskWait::Kind::NextFrame: return Time::FrameCount() > w.Frame;
    case TaskWait::Kind::ScaledTime: return Time::TimeSinceStart() >= w.Until;
    case TaskWait::Kind::RealTime: return Time::RealTimeSinceStartup() >= w.Until;
    case TaskWait::Kind::Condition: return !w.Condition || w.Condition();
    }
    return true;
}

void TaskScheduler::Resume(Entry& e)
{
    if (e.Stopped || e.State->Done)
        return;
    if (!e.Owner) {
        e.Stopped = true;
        return;
    }
    e.State->Wait = {};
    e.State->Current.resume();
    if (e.State->Failure)
        ReportFailure(e);
}

void TaskScheduler::ReportFailure(Entry& e)
{
    TaskFailure failure;
    try {
        std::rethrow_exception(std::exchange(e.State->Failure, nullptr));
    } catch (const std::exception& thrown) {
        failure.What = thrown.what();
    } catch (...) {
        failure.What = "an exception that is not a std::exception";
    }
    if (Component* owner = e.Owner.Get())
        failure.Owner = fmt::format("{} on {}", owner->ClassName(), owner->GetNode() ? owner->GetNode()->Name() : std::string("no node"));
    else
        failure.Owner = "a component destroyed meanwhile";
    Log::Error("Task - a routine of {} threw, and was stopped: {}", failure.Owner, failure.What);
    // The handler may start tasks or show screens; it runs on a copy so that it may replace itself.
    if (FailureHandler handler = m_FailureHandler)
        handler(failure);
}

void TaskScheduler::Step()
{
    ++m_Stepping;
    // Index loop: tasks started by a resumed task are appended and wait for the next step.
    size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *m_Entries[i];
        if (e.Stopped || e.State->Done)
            continue;
        if (!e.Owner) {
            e.Stopped = true;
            continue;
        }
        if (IsWaitOver(e.State->Wait))
            Resume(e);
    }
    --m_Stepping;
    Compact();
}

void TaskScheduler::Compact()
{
    // Finished entries are removed only outside a step, so that the frames of a routine are never
    // destroyed while it is the one running.
    if (m_Stepping)
        return;
    std::erase_if(m_Entries, [](const std::unique_ptr<Entry>& e) { return e->Stopped || e->State->Done; });
}

void TaskScheduler::Clear()
{
    for (auto& e : m_Entries)
        e->Stopped = true;
    Compact();
}

}
