#pragma once
// AdjustManager: the attribution bridge. Events are queued and let out one every kLOG_INTERVAL_SEC of
// frame time; this machine has no attribution service, so an event that leaves the queue is only
// logged. Reached as AdjustManager::Instance(); initialised once at start-up.
#include "engine/core/Record.h"
#include "shell/SingletonSceneObject.h"
#include <deque>
#include <map>
#include <string>

namespace game {

/// One queued attribution event.
struct AdjustEventData {
    std::string NAME;
    std::map<std::string, engine::Json> ARGS;
};

class AdjustManager : public SingletonSceneObject<AdjustManager> {
    QUILL_CLASS(AdjustManager, SingletonSceneObject<AdjustManager>)
public:
    static constexpr float kLOG_INTERVAL_SEC = 0.166f;
    static constexpr std::string_view kREVENUE = "REVENUE";

    /// Writes one line to the log.
    void Initialization();
    /// Without parameters an event is not queued (there is nothing to attribute).
    void Event(const std::string&, const std::map<std::string, engine::Json>&) { }
    /// Queues the event unless `isImmediate` (immediate events have no sender here).
    void Event(const std::string& eventName, std::map<std::string, engine::Json> params, bool isImmediate);
    std::size_t QueuedEvents() const { return m_Queue.size(); }

protected:
    void Update() override;

private:
    std::deque<AdjustEventData> m_Queue;
    float m_Tick { 0 };
};

}
