#include "content/PacketManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

QUILL_REGISTER_COMPONENT(PacketManager)

void PacketManager::AddPacket(std::shared_ptr<BasedPacket> packet)
{
    if (!packet) {
        engine::Log::Error("PacketManager::AddPacket - null packet");
        return;
    }
    m_Queue.push_back(std::move(packet));
}

void PacketManager::Update()
{
    if (m_IsDownloading || m_Queue.empty() || m_IsError)
        return;
    m_IsDownloading = true;
    m_ExecuteTime = float(engine::Time::RealTimeSinceStartup());
    OnConnect.Raise(true);
    // The packet stays at the front of the queue while it runs; its `done` removes it.
    std::shared_ptr<BasedPacket> packet = m_Queue.front();
    // Captured by value: a packet started in pass 0 and abandoned calls back with 0 while m_Pass
    // is 1, and is ignored.
    uint64_t pass = m_Pass;
    StartTask(packet->Execute([this, pass] { ResDownload(pass); }));
}

void PacketManager::ResDownload(uint64_t pass)
{
    if (pass != m_Pass || m_Queue.empty())
        return;
    std::shared_ptr<BasedPacket> packet = std::move(m_Queue.front());
    m_Queue.pop_front();
    float elapsed = float(engine::Time::RealTimeSinceStartup()) - m_ExecuteTime;
    engine::Log::Info("PacketManager::ResDownload {}\nExecute Time = {}", packet->GetPath(), elapsed);
    packet->DisposePacket();
    if (m_Queue.empty())
        OnConnect.Raise(false);
    m_IsDownloading = false;
}

void PacketManager::ResDownloadError(const std::function<void()>& callback)
{
    m_IsError = true;
    m_Queue.clear();
    ++m_Pass;
    OnConnect.Raise(false);
    m_IsDownloading = false;
    m_IsError = false;
    // Runs last, so packets the callback adds land in an emptied queue that is ready to start.
    if (callback)
        callback();
}

void PacketManager::DisposeObject()
{
    OnConnect.Raise(false);
    // OnConnect is static, so its listeners would otherwise outlive this instance.
    OnConnect.Clear();
    m_Queue.clear();
    ++m_Pass;
    m_IsDownloading = false;
    SingletonSceneObject<PacketManager>::DisposeObject();
}

}
