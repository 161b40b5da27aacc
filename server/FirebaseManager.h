#pragma once
// FirebaseManager: who the player is to the game server. So far it gives the user identifier sent with
// every request and the states a sign-in reports; the platform sign-in and account linking join it
// with the account screens.
#include "shell/SingletonSceneObject.h"
#include <string>

namespace game {

class FirebaseManager : public SingletonSceneObject<FirebaseManager> {
    QUILL_CLASS(FirebaseManager, SingletonSceneObject<FirebaseManager>)
public:
    QUILL_NESTED_ENUM_VALUES(kAUTH_STATE, (Failure, 0), (Success, 1), (Cancel, 2), (CallGameCenter, 3))
    QUILL_NESTED_ENUM_VALUES(kINIT_STATE, (None, 0), (Ing, 1), (Complete, 2))

    /// The device's identifier (made once and kept in the preference store); empty, and logged, when
    /// there is no store to keep it in.
    static std::string GetUUID();
};

}
