#pragma once
// Runs the started tasks of a scene once a frame, in the order they were started.
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

/// A task that ended with an exception: whose it was ("UITitle on UITitle") and what was thrown.
struct TaskFailure {
    std::string Owner;
    std::string What;
};

class TaskScheduler {
public:
    ~TaskScheduler();

    /// Starts the task at once: it runs until its first wait before Start returns.
    TaskHandle Start(Component* owner, Task task);
    void Stop(TaskHandle handle);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(TaskHandle handle) const;
    /// Resumes every task whose wait is over; tasks started during the step wait for the next one.
    void Step();
    size_t Count() const { return m_Entries.size(); }
    void Clear();

    /// Called (after the log) for each task that ended with an exception, so that the game can tell
    /// the player; empty: only logged.
    using FailureHandler = std::function<void(const TaskFailure&)>;
    void SetFailureHandler(FailureHandler handler) { m_FailureHandler = std::move(handler); }

private:
    struct Entry {
        uint64_t Id { 0 };
        Ref<Component> Owner;
        const Component* OwnerAddress { nullptr };
        Task Root;
        std::unique_ptr<TaskState> State;
        bool Stopped { false };
    };
    bool IsWaitOver(const TaskWait& wait) const;
    void Resume(Entry& e);
    void Compact();
    void ReportFailure(Entry& e);

    std::vector<std::unique_ptr<Entry>> m_Entries;
    FailureHandler m_FailureHandler;
    uint64_t m_NextId { 1 };
    int m_Stepping { 0 };
};

}
