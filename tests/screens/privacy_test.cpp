// The policy consent over the signed-in title: the platform's policy check opens it while the policy
// is not accepted, the back key leaves it open, agreeing saves the consent and the age answer and lets
// the caller go on; a later check goes on at once. Its links open the policy page of the game's language.
#include "StartUpFixture.h"
#include "data/DataManager.h"
#include "screens/UIPrivacyPopup.h"
#include "screens/UISetting.h"
#include "services/PrivacyManager.h"
#include "shell/PreferenceManager.h"
#include <cstdlib>

using namespace startup;

namespace {

class PrivacyPopupTest : public StartUpTest {
protected:
    void SetUp() override
    {
        // Pages are recorded by the device, never handed to a browser.
        setenv("QUILLORY_NO_OPEN", "1", 1);
        // The variable is set before the base class starts anything and, in TearDown, removed only
        // after the base class has finished, so it covers the whole life of the test's scene.
        StartUpTest::SetUp();
    }
    void TearDown() override
    {
        StartUpTest::TearDown();
        unsetenv("QUILLORY_NO_OPEN");
    }
    // Reads the settings back from the stored preferences, not from the manager's copy in memory,
    // so it proves that the consent was written. A failed load is reported and replaced by default
    // settings, which keeps the calling test running.
    game::SettingData Saved()
    {
        auto loaded = game::PreferenceManager::Instance()->Load<game::SettingData>(game::PreferenceManager::kTYPE::None);
        EXPECT_TRUE(loaded);
        return loaded.value_or(game::SettingData {});
    }
    void BackKey()
    {
        // The key is fed inside one step, and a second step gives the screens time to react before
        // the test looks at them.
        Step([] { engine::Input::FeedBackKey(); });
        Step();
    }
};

}

TEST_F(PrivacyPopupTest, ThePolicyCheckWaitsForTheAgreementThenGoesOnAtOnce)
{
    StartToTitle();
    ASSERT_FALSE(game::DataManager::Instance()->SettingData().IS_CHECK_POLICY) << "a new player has not accepted the policy";
    game::PrivacyManager* privacy = game::PrivacyManager::Instance();
    int goneOn = 0;
    // A check made before Initialization is dropped, not queued: its callback never runs, which is
    // why the count after agreeing is 1 and not 2.
    privacy->CheckPrivacyConsent([&] { ++goneOn; });
    EXPECT_FALSE(GM().HasKey<game::UIPrivacyPopup>()) << "no strategy yet: nothing is asked";
    EXPECT_EQ(goneOn, 0);

    privacy->Initialization();
    privacy->CheckPrivacyConsent([&] { ++goneOn; });
    Step();
    auto* popup = GM().GetObject<game::UIPrivacyPopup>();
    ASSERT_NE(popup, nullptr) << "the policy is asked";
    EXPECT_EQ(goneOn, 0) << "the caller waits for the answer";
    EXPECT_GT(popup->Depth, Title()->Depth);

    BackKey();
    // One key press is checked at both levels: the popup keeps it from closing itself and from
    // passing through to the title below.
    EXPECT_TRUE(GM().HasKey<game::UIPrivacyPopup>()) << "the back key does not close it";
    EXPECT_TRUE(GM().HasKey<game::UITitle>()) << "nor does it reach the title";

    // Agreeing closes the popup, stores both answers and releases the one waiting caller.
    popup->OnTouchAgree();
    Step();
    EXPECT_FALSE(GM().HasKey<game::UIPrivacyPopup>());
    EXPECT_EQ(goneOn, 1);
    const game::SettingData saved = Saved();
    EXPECT_TRUE(saved.IS_CHECK_POLICY);
    EXPECT_FALSE(saved.IS_AGE_RESTRICTED_USER);
    EXPECT_FALSE(saved.IS_PERSONAL_AD) << "personalised ads keep their own switch";

    privacy->CheckPrivacyConsent([&] { ++goneOn; });
    // No step lies between the check and this count: with the policy accepted, the callback runs
    // within the call.
    EXPECT_EQ(goneOn, 2) << "an accepted policy is not asked again";
    EXPECT_FALSE(GM().HasKey<game::UIPrivacyPopup>());

    // The answer outlives the run.
    CloseScene();
    // Starting again after closing the scene makes the game load its settings anew, so the flags
    // below come from storage.
    StartToTitle();
    EXPECT_TRUE(game::DataManager::Instance()->SettingData().IS_CHECK_POLICY);
    EXPECT_FALSE(game::DataManager::Instance()->SettingData().IS_AGE_RESTRICTED_USER);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PrivacyPopupTest, TheLinksOpenThePolicyPageOfTheGamesLanguage)
{
    struct Case {
        const char* m_Language;
        void (game::UIPrivacyPopup::*m_Touch)();
        std::string_view m_Url;
    };
    // Both links lead to the same page in a given language, and German, which has no page of its
    // own here, falls back to the English one.
    const Case cases[] = {
        { "English", &game::UIPrivacyPopup::OnTouchTermOfService, game::UISetting::kURL_PRIVACY_POLICY_ENGLISH },
        { "English", &game::UIPrivacyPopup::OnTouchPrivacyPolicy, game::UISetting::kURL_PRIVACY_POLICY_ENGLISH },
        { "Korean", &game::UIPrivacyPopup::OnTouchTermOfService, game::UISetting::kURL_PRIVACY_POLICY_KOREAN },
        { "Korean", &game::UIPrivacyPopup::OnTouchPrivacyPolicy, game::UISetting::kURL_PRIVACY_POLICY_KOREAN },
        { "German", &game::UIPrivacyPopup::OnTouchPrivacyPolicy, game::UISetting::kURL_PRIVACY_POLICY_ENGLISH },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Language);
        CloseScene();
        // The language is changed on a copy of the current options and set while no scene is open,
        // so that the next start picks it up.
        engine::AppOptions options = engine::AppOptions::Current();
        options.Language = c.m_Language;
        engine::AppOptions::SetCurrent(options);
        StartToTitle();
        // The popup is opened directly with an empty callback, since reading a link must not end
        // in an agreement and nobody waits for one.
        auto* popup = game::UIPrivacyPopup::Open({});
        ASSERT_NE(popup, nullptr);
        // Cleared after the start and right before the touch, so an address logged for an earlier
        // case cannot satisfy the check.
        m_Log.Clear();
        (popup->*c.m_Touch)();
        EXPECT_TRUE(m_Log.Contains("Device::OpenURL - " + std::string(c.m_Url)));
        EXPECT_TRUE(GM().HasKey<game::UIPrivacyPopup>()) << "the popup waits for the answer";
        EXPECT_FALSE(game::DataManager::Instance()->SettingData().IS_CHECK_POLICY) << "reading is no agreement";
    }
}
