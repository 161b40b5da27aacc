#include "server/NetworkManager.h"
#include "data/DataManager.h"
#include "shell/GameManager.h"
#include "shell/TimeExtension.h"
#include "shell/UtilManagerExtension.h"
#include "engine/templates/ComponentRegistry.h"
#include <cmath>

namespace game {

int64_t NetworkManager::GetCurrentTime()
{
    const game::ServerData* server = DataManager::HasInstance() ? DataManager::Instance()->ServerData() : nullptr;
    if (!server)
        return UtilManagerExtension::TimeToMilliseconds();
    double tick = GameManager::HasInstance() ? GameManager::Instance()->GetTick() : 0.0;
    return server->DT + std::llround(tick * 1000.0);
}

int64_t NetworkManager::GetLocalCurrentTime()
{
    int64_t now = GetCurrentTime();
    return now + TimeExtension::LocalOffsetSeconds(now) * 1000;
}

QUILL_REGISTER_COMPONENT(NetworkManager)

}
