// The small device services: the notification permission answers at once, the consent flags follow the
// consent answers and are saved, attribution events leave their queue one per interval, and the
// account service's sign-in and initialisation report as their callers rely on.
#include "../shell/ShellTestSupport.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "server/FirebaseManager.h"
#include "server/PlatformSignIn.h"
#include "services/AdjustManager.h"
#include "services/PrivacyManager.h"
#include "services/PushManager.h"
#include "shell/PreferenceManager.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Adds a preference store in a file of its own to the shell fixture, so that a test can read back
// what a service saved.
class PlatformServicesTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_File = std::filesystem::path(testing::TempDir())
            / ("services-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(m_File);
        m_Store = engine::PreferenceStore::Open(m_File);
        // The manager gets a plain pointer while the fixture keeps ownership, so the store must
        // outlive the manager's use of it.
        game::PreferenceManager::Instance()->SetStore(m_Store.get());
    }
    void TearDown() override
    {
        game::PlatformSignIn::SetOutcome(std::nullopt);
        // The manager forgets the store before it is destroyed, and the file is removed after the
        // store has closed. The forced sign-in outcome is static and is cleared as well.
        game::PreferenceManager::Instance()->SetStore(nullptr);
        ShellTest::TearDown();
        m_Store.reset();
        std::filesystem::remove(m_File);
    }
    // Reads the settings through the preference manager instead of from the live data, so a flag
    // that was changed but not saved is noticed. With nothing stored it returns default settings.
    game::SettingData Saved()
    {
        return game::PreferenceManager::Instance()->Load<game::SettingData>(game::PreferenceManager::kTYPE::None).value_or(game::SettingData {});
    }
    std::filesystem::path m_File;
    std::unique_ptr<engine::PreferenceStore> m_Store;
};

}

TEST_F(PlatformServicesTest, ThePermissionIsGrantedAtOnceAndANullGrantCallsNothing)
{
    game::PushManager* push = game::PushManager::Instance();
    std::vector<std::string> calls;
    // No frame is stepped in this test, so the grant has to be reported during the request itself.
    push->RequestPushPermissionAndroid([&] { calls.push_back("granted"); }, [&] { calls.push_back("denied"); }, [&] { calls.push_back("never"); });
    push->RequestPushPermissionAndroid(nullptr, [&] { calls.push_back("denied"); }, [&] { calls.push_back("never"); });
    // A denial arriving after the requests were answered must not reach the callbacks they passed,
    // so "granted" stays the single entry.
    push->OnPushPermissionDeniedCallback("late answer");
    EXPECT_EQ(calls, std::vector<std::string> { "granted" });
}

TEST_F(PlatformServicesTest, ConsentAnswersSetBothFlagsAndAreSaved)
{
    struct Case {
        std::vector<bool> m_Answers;
        bool m_PersonalAd;
    };
    // Each row starts from a list holding true and appends its answers. No answers leaves consent
    // given, a single false gives {true, false} and withdraws it, and two more trues keep it.
    for (const Case& c : { Case { {}, true }, Case { { false }, false }, Case { { true, true }, true } }) {
        game::PrivacyManager* privacy = game::PrivacyManager::Instance();
        // The service is a shared instance and would carry answers from one row into the next, so
        // the list is reset here.
        privacy->m_ListOfIsPersonalAd = { true };
        for (bool answer : c.m_Answers)
            privacy->AddPersonalAd(answer);
        privacy->SavePrivacyConsentData();
        EXPECT_EQ(Saved().IS_PERSONAL_AD, c.m_PersonalAd);
        // The do-not-sell flag is saved as the opposite of the personal-ad flag, and the two must
        // change together.
        EXPECT_EQ(Saved().IS_DO_NOT_SELL, !c.m_PersonalAd);
    }
    game::PrivacyManager::Instance()->ConfirmAgeConsent(true);
    // Confirming the age with true clears the restriction; the saved flag has the opposite sense
    // to the argument.
    EXPECT_FALSE(Saved().IS_AGE_RESTRICTED_USER);

    // No strategy is set by the game's flows: applying the consent does nothing.
    engine::LogCapture log;
    game::PrivacyManager::Instance()->SetPrivacyConsent();
    EXPECT_FALSE(log.Contains("SetPrivacyConsent"));
    // Initialization supplies what SetPrivacyConsent needs to act. The same call that logged
    // nothing before now reports personal ads as true, matching the last row above.
    game::PrivacyManager::Instance()->Initialization();
    game::PrivacyManager::Instance()->SetPrivacyConsent();
    EXPECT_TRUE(log.Contains("PrivacyAndroid::SetPrivacyConsent - personal ads true"));
}

TEST_F(PlatformServicesTest, AttributionEventsLeaveTheQueueOnePerInterval)
{
    game::AdjustManager* adjust = game::AdjustManager::Instance();
    // Neither this event nor the immediate one enters the queue; the two sent with an explicit
    // false do, which gives the count of 2.
    adjust->Event("ignored", {});
    adjust->Event("immediate", {}, true);
    adjust->Event("first", { { std::string(game::AdjustManager::kREVENUE), 1.5 } }, false);
    adjust->Event("second", {}, false);
    EXPECT_EQ(adjust->QueuedEvents(), 2u);
    // The first 0.1 seconds releases nothing and the next 0.1 releases one event, so the interval
    // is longer than 0.1 and is reached by 0.2. Another 0.2 releases the second.
    Step(0.1f);
    EXPECT_EQ(adjust->QueuedEvents(), 2u);
    Step(0.1f);
    EXPECT_EQ(adjust->QueuedEvents(), 1u);
    Step(0.2f);
    EXPECT_EQ(adjust->QueuedEvents(), 0u);
}

TEST_F(PlatformServicesTest, PlatformSignInAnswersReachTheAccountServiceCallers)
{
    game::FirebaseManager* firebase = game::FirebaseManager::Instance();
    std::vector<bool> connects;
    // The listener refers to a local list, so it must be gone before the test ends; DisposeObject
    // below removes it.
    game::FirebaseManager::OnConnect.Add([&](bool connected) { connects.push_back(connected); });
    struct Case {
        game::SettingData::kPLATFORM_SIGN_IN m_Outcome;
        game::FirebaseManager::kAUTH_STATE m_State;
    };
    for (const Case& c : { Case { game::SettingData::kPLATFORM_SIGN_IN::Granted, game::FirebaseManager::kAUTH_STATE::Success },
             Case { game::SettingData::kPLATFORM_SIGN_IN::Refused, game::FirebaseManager::kAUTH_STATE::Cancel },
             Case { game::SettingData::kPLATFORM_SIGN_IN::Cancelled, game::FirebaseManager::kAUTH_STATE::Cancel } }) {
        game::PlatformSignIn::SetOutcome(c.m_Outcome);
        // Clears what the previous row left, so each row compares the notices of its own sign-in.
        connects.clear();
        std::vector<game::FirebaseManager::kAUTH_STATE> states;
        firebase->SignInWithGoogle([&](auto state) { states.push_back(state); });
        EXPECT_EQ(states, std::vector { c.m_State });
        // Connecting is announced with true before the answer is known. A refused or cancelled
        // sign-in then takes it back with false, so listeners must cope with both notices in a
        // row.
        EXPECT_EQ(connects, (c.m_State == game::FirebaseManager::kAUTH_STATE::Success ? std::vector<bool> { true } : std::vector<bool> { true, false }));
        std::vector<bool> links;
        // Linking reports a plain yes or no, so refusal and cancellation both arrive as false, and
        // the callback must still run once.
        firebase->LinkWithFacebook([&](bool ok) { links.push_back(ok); });
        EXPECT_EQ(links, std::vector<bool> { c.m_State == game::FirebaseManager::kAUTH_STATE::Success }) << "called exactly once";
    }
    firebase->DisposeObject();
    EXPECT_FALSE(game::FirebaseManager::OnConnect.HasListeners());
}

TEST_F(PlatformServicesTest, InitialisationCallbacksWaitForTheRunningInitialisation)
{
    game::FirebaseManager* firebase = game::FirebaseManager::Instance();
    int calls = 0;
    // The sum grows by one for each true answer, so it counts successful callbacks and a false one
    // would leave it unchanged.
    firebase->CheckAndFixDependenciesAsync([&](bool ok) { calls += ok; });
    Step();
    EXPECT_EQ(calls, 0) << "nothing runs the initialisation yet";
    // The test moves the state to running by hand; the next step completes it and releases the
    // callback that was waiting.
    firebase->SetInitState(game::FirebaseManager::kINIT_STATE::Ing);
    Step();
    EXPECT_EQ(calls, 1);
    firebase->CheckAndFixDependenciesAsync([&](bool ok) { calls += ok; });
    // With initialisation complete, a new callback runs inside the call, so callers must be ready
    // for it before the call returns.
    EXPECT_EQ(calls, 2) << "at once once complete";
}
