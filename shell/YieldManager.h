#pragma once
// One wait object per duration, so that routines that wait the same time share it.
#include "engine/tasks/Task.h"
#include "shell/SingletonObject.h"
#include <cstdint>
#include <unordered_map>

namespace game {

/// Caches the wait-for-seconds objects of the frame-stepped tasks by their exact float duration.
/// A wait is a small value (engine::Seconds holds only its duration and computes its end when it is
/// awaited), so GetYield hands out a copy of the cached one: awaiting it stays valid even if Clear()
/// runs while a task waits. Reached as YieldManager::Instance()-> Main thread only.
class YieldManager : public SingletonObject<YieldManager> {
public:
    /// The cached wait for exactly `seconds` (made and kept on first request): `co_await
    /// YieldManager::Instance()->GetYield(0.5f);`. A duration that is not a number waits no time (an error).
    engine::Seconds GetYield(float seconds);
    /// Forgets every cached wait.
    void Clear() { m_Cache.clear(); }
    /// How many durations are cached.
    size_t Count() const { return m_Cache.size(); }

private:
    // Keyed by the bits of the float: "exactly that value", with no rounding between nearby durations.
    std::unordered_map<uint32_t, engine::Seconds> m_Cache;
};

}
