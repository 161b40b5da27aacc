#pragma once
// The device settings, saved apart from the player record under "SettingData".
#include "engine/core/Record.h"

namespace game {

/// The player's own choices on this device. IS_CHECK_PERMISSION is carried unchanged.
struct SettingData {
    /// How the player last signed in; None after sign-out or account drop.
    QUILL_NESTED_ENUM_VALUES(kLOGIN_TYPE, (None, 0), (Google, 1), (Facebook, 2), (Twitter, 3), (Guest, 4), (Apple, 5),
        (GameCenter, 6))

    /// How a rewarded video ends on this device, where no advertising network runs (a tester's choice).
    QUILL_NESTED_ENUM_VALUES(kREWARDED_AD, (Watched, 0), (ClosedEarly, 1), (FailedToLoad, 2))

    /// How the platform's own sign-in answers on this device, which has no platform account (a tester's
    /// choice).
    QUILL_NESTED_ENUM_VALUES(kPLATFORM_SIGN_IN, (Granted, 0), (Refused, 1), (Cancelled, 2))

    kLOGIN_TYPE LOGIN_TYPE { kLOGIN_TYPE::None };
    bool VIB { true };
    float BGM_VOLUMN { 1.0f };
    float SFX_VOLUMN { 1.0f };
    bool PUSH { true };
    bool IS_FIRST_CONNECTION { true };
    bool IS_CHECK_PERMISSION { false };
    bool IS_CHECK_POLICY { false };
    bool IS_PERSONAL_AD { false };
    bool IS_DO_NOT_SELL { false };
    bool IS_AGE_RESTRICTED_USER { true };
    kREWARDED_AD REWARDED_AD { kREWARDED_AD::Watched };
    kPLATFORM_SIGN_IN PLATFORM_SIGN_IN { kPLATFORM_SIGN_IN::Granted };
    QUILL_RECORD(SettingData, LOGIN_TYPE, VIB, BGM_VOLUMN, SFX_VOLUMN, PUSH, IS_FIRST_CONNECTION, IS_CHECK_PERMISSION,
        IS_CHECK_POLICY, IS_PERSONAL_AD, IS_DO_NOT_SELL, IS_AGE_RESTRICTED_USER, REWARDED_AD,
        PLATFORM_SIGN_IN)
};

}
