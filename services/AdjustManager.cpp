#include "services/AdjustManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void AdjustManager::Initialization() { engine::Log::Info("AdjustManager::Initialization"); }

void AdjustManager::Event(const std::string& eventName, std::map<std::string, engine::Json> params, bool isImmediate)
{
    if (isImmediate)
        return;
    m_Queue.push_back({ eventName, std::move(params) });
}

void AdjustManager::Update()
{
    if (m_Queue.empty())
        return;
    m_Tick += engine::Time::DeltaTime();
    // A long frame releases several events: a tick of 0.4 lets two go and keeps 0.068 towards the
    // next.
    while (m_Tick >= kLOG_INTERVAL_SEC && !m_Queue.empty()) {
        m_Tick -= kLOG_INTERVAL_SEC;
        engine::Log::Info("AdjustManager::Event - {}", m_Queue.front().NAME);
        m_Queue.pop_front();
    }
}

QUILL_REGISTER_COMPONENT(AdjustManager)

}
