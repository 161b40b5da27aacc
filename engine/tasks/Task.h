#pragma once
// Frame-stepped routines written as C++20 coroutines. A Task is started by a component
// (Component::StartTask) and stepped by the scene once a frame, after Update. Inside one:
//
//   co_await NextFrame {};          // resume next frame
//   co_await Seconds { 0.5f };      // scaled frame time
//   co_await RealSeconds { 1.f };   // real time, unaffected by the time scale
//   co_await WaitUntil { [&] { return done; } };
//   co_await OtherTask();           // run a sub-routine to its end
//
// A task is stopped (its frames destroyed) when its owner is destroyed or disabled, when its node is
// deactivated, or by the handle StartTask returned. A Task object does nothing until it is started.
//
// An exception thrown in a sub-routine comes out of the co_await that ran it, where the awaiting
// routine may catch it; one that leaves the outermost routine ends the task, and the scheduler logs
// it with the task's owner and hands it to its failure handler (TaskScheduler::SetFailureHandler).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

/// What the innermost routine of a running chain waits for. Owned by the scheduler's entry.
struct TaskWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Condition } WaitKind { Kind::None };
    uint64_t Frame { 0 };
    double Until { 0 };
    std::function<bool()> Condition;
};

struct TaskState {
    std::coroutine_handle<> Current;
    TaskWait Wait;
    bool Done { false };
    /// What ended the task when its outermost routine threw.
    std::exception_ptr Failure;
};

class Task {
public:
    struct promise_type {
        TaskState* State { nullptr };
        std::coroutine_handle<> Parent;
        /// Thrown out of this routine; rethrown to the awaiting routine, or the task's failure.
        std::exception_ptr Exception;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                auto& p = h.promise();
                if (p.Parent) {
                    p.State->Current = p.Parent;
                    return p.Parent;
                }
                if (p.State) {
                    p.State->Done = true;
                    p.State->Failure = p.Exception;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept { }
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() noexcept { Exception = std::current_exception(); }
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : m_Handle(h) { }
    Task(Task&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    ~Task();

    bool IsValid() const { return bool(m_Handle); }
    std::coroutine_handle<promise_type> Handle() const { return m_Handle; }

    // Awaiting a task runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept
    {
        auto& p = m_Handle.promise();
        p.State = parent.promise().State;
        p.Parent = parent;
        p.State->Current = m_Handle;
        return m_Handle;
    }
    /// Rethrows what the sub-routine threw.
    void await_resume() const
    {
        if (m_Handle && m_Handle.promise().Exception)
            std::rethrow_exception(m_Handle.promise().Exception);
    }

private:
    std::coroutine_handle<promise_type> m_Handle;
};

/// Base of the wait objects: records the wait in the running chain's state and suspends.
template<class Self> struct TaskAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept
    {
        static_cast<Self*>(this)->Fill(h.promise().State->Wait);
    }
    void await_resume() const noexcept { }
};

struct NextFrame : TaskAwaiter<NextFrame> {
    void Fill(TaskWait& w) const;
};

struct Seconds : TaskAwaiter<Seconds> {
    float Value { 0 };
    explicit Seconds(float s) : Value(s) { }
    void Fill(TaskWait& w) const;
};

struct RealSeconds : TaskAwaiter<RealSeconds> {
    float Value { 0 };
    explicit RealSeconds(float s) : Value(s) { }
    void Fill(TaskWait& w) const;
};

struct WaitUntil : TaskAwaiter<WaitUntil> {
    std::function<bool()> Condition;
    explicit WaitUntil(std::function<bool()> c) : Condition(std::move(c)) { }
    void Fill(TaskWait& w) const;
};

/// Identifies a started task; 0 is none.
struct TaskHandle {
    uint64_t Id { 0 };
    explicit operator bool() const { return Id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

}
