#include "server/SignInManager.h"
#include "engine/core/Log.h"

namespace game {

void SignInManager::SignIn(SettingData::kLOGIN_TYPE type, const FirebaseManager::AuthCallback& callback)
{
    using kLOGIN_TYPE = SettingData::kLOGIN_TYPE;
    engine::Log::Info("SignInManager::SignIn - {}", engine::EnumName(type));
    FirebaseManager* firebase = FirebaseManager::Instance();
    switch (type) {
    case kLOGIN_TYPE::Google: firebase->SignInWithGoogle(callback); return;
    case kLOGIN_TYPE::Facebook: firebase->SignInWithFacebook(callback); return;
    default:
        // Guest, and the platforms this device does not offer: the local account signs in.
        firebase->SignInGuest(callback);
        return;
    }
}

}
