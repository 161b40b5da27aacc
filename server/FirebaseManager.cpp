#include "server/FirebaseManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PreferenceManager.h"

namespace game {

std::string FirebaseManager::GetUUID()
{
    engine::PreferenceStore* store = PreferenceManager::Instance()->Store();
    if (!store) {
        engine::Log::Error("FirebaseManager::GetUUID - no preference store keeps the identifier");
        return {};
    }
    return engine::Device::Identifier(*store);
}

QUILL_REGISTER_COMPONENT(FirebaseManager)

}
