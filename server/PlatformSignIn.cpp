/*
 * Answers a platform sign-in from a chosen setting, contacting no platform. Authenticate and
 * RequestToken each ask Outcome afresh, so a change of the override between the two calls shows in
 * the second. No sign-in state is kept: a token can be had without calling Authenticate first.
 */
#include "server/PlatformSignIn.h"
#include "shell/StandInChoice.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "server/FirebaseManager.h"

namespace game {

namespace {
// Stays in force until SetOutcome is called again; empty means no override.
std::optional<SettingData::kPLATFORM_SIGN_IN> g_Override;
constexpr const char* kOption = "platform-sign-in";
}

void PlatformSignIn::RegisterOption()
{
    engine::AppOptions::RegisterOption(kOption, true, "how the platform sign-in answers: granted, refused or cancelled");
}

void PlatformSignIn::SetOutcome(std::optional<kOUTCOME> outcome) { g_Override = outcome; }

PlatformSignIn::kOUTCOME PlatformSignIn::Outcome()
{
    return StandInChoice<kOUTCOME>(g_Override, kOption,
        { { "granted", kOUTCOME::Granted }, { "refused", kOUTCOME::Refused }, { "cancelled", kOUTCOME::Cancelled } },
        [] { return DataManager::Instance()->SettingData().PLATFORM_SIGN_IN; }, "PlatformSignIn::Outcome");
}

void PlatformSignIn::Authenticate(const Callback& callback)
{
    // Read once, so that the log line and the answer agree. The callback then runs before this
    // method returns.
    const kOUTCOME outcome = Outcome();
    engine::Log::Info("PlatformSignIn::Authenticate - {}", engine::EnumName(outcome));
    if (!callback)
        return;
    switch (outcome) {
    case kOUTCOME::Granted: callback(true, ""); break;
    case kOUTCOME::Refused: callback(false, "the player refused the sign-in"); break;
    case kOUTCOME::Cancelled: callback(false, "the player closed the sign-in"); break;
    }
}

std::string PlatformSignIn::RequestToken()
{
    if (Outcome() != kOUTCOME::Granted)
        return {};
    // A stable token per device, so a linked account looks the same across runs.
    return "platform-token-" + FirebaseManager::GetUUID();
}

}
