#pragma once
// ActiveUserTracker: tells the game server, at most once a minute, that the player is playing. Once a
// second (and when the title's start is touched) it checks; a report is sent when a game server is
// configured, the run has server data and a record, no report is on its way, and ACTIVE_DT lies more
// than 59,999 ms back on the game clock. A report that went through moves ACTIVE_DT to its moment; a
// failed one leaves it, so the next second tries again. Without a server nothing is ever sent.
// Reached as ActiveUserTracker::Instance(); disposed (and so reset) on restore, sign-out and drop.
#include "engine/tasks/Task.h"
#include "server/ServerTransport.h"
#include "shell/SingletonSceneObject.h"
#include <cstdint>
#include <memory>

namespace game {

class ActiveUserTracker : public SingletonSceneObject<ActiveUserTracker> {
    QUILL_CLASS(ActiveUserTracker, SingletonSceneObject<ActiveUserTracker>)
public:
    /// A report is due once ACTIVE_DT is more than this far back.
    static constexpr int64_t kREPORT_INTERVAL_MS = 59999;

    void CheckActiveTime();
    /// Whether a report is on its way.
    bool IsReporting() const { return m_IsReporting; }

protected:
    void Update() override;

private:
    engine::Task Report(std::unique_ptr<PendingServerRequest> pending, int64_t now);

    float m_Tick { 0 };
    bool m_IsReporting { false };
};

}
