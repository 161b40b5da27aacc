#pragma once
// BasedPacket: one transfer of the content-delivery queue. It knows its address, performs its request
// as a frame-stepped task, reports progress and calls its result callback. Packets are run one at a
// time by PacketManager and used once.
// Lifetime: held by shared_ptr; a running task keeps its packet alive, so the queue may drop it from
// inside the packet's own `done`.
#include "engine/tasks/Task.h"
#include <functional>
#include <memory>
#include <string>

namespace game {

class BasedPacket : public std::enable_shared_from_this<BasedPacket> {
public:
    using ProgressCallback = std::function<void(float)>;
    using DoneCallback = std::function<void()>;

    virtual ~BasedPacket() = default;

    /// The task performing the request over several frames; it calls `done` (once) when finished.
    virtual engine::Task Execute(DoneCallback done) = 0;
    /// Drops the progress callback; subclasses also drop their own callbacks.
    virtual void DisposePacket();

    void SetProgressCallback(ProgressCallback callback) { m_OnProgress = std::move(callback); }
    void SetPath(std::string path) { m_Path = std::move(path); }
    const std::string& GetPath() const { return m_Path; }
    /// Reports progress (0..1) to the progress callback, if one is set.
    void InvokeProgress(float progress) const;

protected:
    ProgressCallback m_OnProgress;
    std::string m_Path;
};

}
