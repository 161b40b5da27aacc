#pragma once
// PacketManager: the content-delivery queue. Packets run strictly one after another in the order they
// were added; each starts on the frame after it was added or after the one before it finished.
// OnConnect(true) is raised when a packet starts and OnConnect(false) once the queue has drained,
// which drives the network progress overlay.
// Lifetime: a scene singleton; the packets' tasks belong to it and stop when it is disposed.
#include "content/BasedPacket.h"
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include "shell/UIBaseNetworkProgress.h"
#include <cstdint>
#include <deque>

namespace game {

class PacketManager : public SingletonSceneObject<PacketManager> {
    QUILL_CLASS(PacketManager, SingletonSceneObject<PacketManager>)
public:
    /// Class-wide: true when a packet starts, false when the queue has drained or was abandoned. It is
    /// the network overlay's packet event, which the shell holds so that the overlay needs no content.
    static inline ListenerList<bool>& OnConnect = UIBaseNetworkProgress::OnPacketConnect;

    /// Appends a packet; it starts on a later frame. A null packet is refused with an error.
    void AddPacket(std::shared_ptr<BasedPacket> packet);
    /// Abandons the whole queue after a failed transfer: the waiting packets are dropped without
    /// being disposed or called back, OnConnect(false) is raised, then `callback` runs. The running
    /// packet's own `done` is ignored from then on.
    void ResDownloadError(const std::function<void()>& callback);

    /// Raises OnConnect(false), drops every OnConnect listener, empties the queue, disposes the
    /// singleton (its running task stops with it).
    void DisposeObject() override;

    bool IsDownloading() const { return m_IsDownloading; }
    /// Packets waiting, the running one included.
    std::size_t QueueCount() const { return m_Queue.size(); }

protected:
    /// The queue step, once a frame.
    void Update() override;

private:
    /// The running packet's `done`; `pass` tells a packet of an abandoned queue from the current one.
    void ResDownload(uint64_t pass);

    std::deque<std::shared_ptr<BasedPacket>> m_Queue;
    bool m_IsDownloading { false };
    bool m_IsError { false };
    float m_ExecuteTime { 0.0f };
    // Counts abandoned queues, so that a `done` from before an abandon cannot complete a later packet.
    uint64_t m_Pass { 0 };
};

}
