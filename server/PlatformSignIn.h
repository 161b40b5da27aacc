#pragma once
// PlatformSignIn: the phone platform's own sign-in (Google Play, Apple, Game Center, Facebook) in a
// stand-in of ours. This machine has no platform account, so the answer is the one a tester chose:
// granted, refused or cancelled, by `--platform-sign-in granted|refused|cancelled` for a run or by the
// settings record (SettingData::PLATFORM_SIGN_IN). The answer comes at once, exactly once.
#include "data/SettingData.h"
#include <functional>
#include <optional>
#include <string>

namespace game {

class PlatformSignIn {
public:
    using kOUTCOME = SettingData::kPLATFORM_SIGN_IN;
    /// `granted` and the platform's message ("" when granted, the reason otherwise).
    using Callback = std::function<void(bool granted, const std::string& message)>;

    /// Asks the platform's local user to authenticate; `callback` runs once with the outcome.
    static void Authenticate(const Callback& callback);
    /// A platform token (Facebook, Apple): a made-up one when granted, empty when refused or cancelled.
    static std::string RequestToken();

    /// The outcome for this run: the test override, then the command line's, else the settings record's.
    static kOUTCOME Outcome();
    /// Replaces the outcome for this run (tests; none: back to the command line and settings).
    static void SetOutcome(std::optional<kOUTCOME> outcome);
    /// Registers `--platform-sign-in granted|refused|cancelled` with the command line.
    static void RegisterOption();
};

}
