#include "server/ActiveUserTracker.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "server/FirebaseManager.h"
#include "server/NetworkManager.h"
#include <string>

namespace game {

void ActiveUserTracker::Update()
{
    m_Tick += engine::Time::DeltaTime();
    if (m_Tick < 1.0f)
        return;
    // The remainder carries over, so a tick of 1.25 leaves 0.25 towards the next second.
    m_Tick -= 1.0f;
    CheckActiveTime();
}

void ActiveUserTracker::CheckActiveTime()
{
    if (m_IsReporting)
        return;
    DataManager& data = *DataManager::Instance();
    game::UserData* user = data.UserData();
    if (!data.ServerData() || !user)
        return;
    NetworkManager& network = *NetworkManager::Instance();
    if (!network.Transport().HasServer())
        return;
    const int64_t now = NetworkManager::GetCurrentTime();
    if (now - user->ACTIVE_DT <= kREPORT_INTERVAL_MS)
        return;
    // Set before the task starts; set afterwards, it would undo the reset made by a report that
    // ends at once and block the later ones.
    m_IsReporting = true;
    StartTask(Report(network.Transport().SendForm(NetworkManager::kFUNCTION_ACTIVE,
                         { { "UUID", FirebaseManager::GetUUID() }, { "PACKET", std::to_string(now) } }),
        now));
}

engine::Task ActiveUserTracker::Report(std::unique_ptr<PendingServerRequest> pending, int64_t now)
{
    std::optional<ServerOutcome> outcome;
    co_await AwaitOutcome(*pending, outcome);
    m_IsReporting = false;
    if (outcome->IsError())
        co_return;
    // Looked up again, since the record may have been replaced or dropped during the wait.
    if (game::UserData* user = DataManager::Instance()->UserData())
        user->ACTIVE_DT = now;
}

QUILL_REGISTER_COMPONENT(ActiveUserTracker)

}
