#pragma once
// SignInManager: how the title's sign-in of one login type is answered. A platform login (Google,
// Facebook) asks the platform sign-in (PlatformSignIn, whose answer a tester chooses) through
// FirebaseManager; a refused or cancelled platform answer is a failure, after which the title signs
// in as a guest. The guest and every other type sign in on the device and always succeed, since the
// record itself is local.
#include "data/SettingData.h"
#include "server/FirebaseManager.h"
#include <functional>

namespace game {

class SignInManager {
public:
    /// Answers `callback` once, at once, with the sign-in state of `type`.
    static void SignIn(SettingData::kLOGIN_TYPE type, const FirebaseManager::AuthCallback& callback);
};

}
