// From the start scene to the title: the download screen hands over, the title signs in by itself with
// each answer of the platform sign-in, touch-to-start runs its hooks, and a saved record that cannot be
// read is told to the player over the title.
#include "StartUpFixture.h"
#include "content/UIBundle.h"
#include "data/DataManager.h"
#include "screens/TitleLinks.h"
#include "shell/Installed.h"
#include "services/PushManager.h"
#include "text/TextManager.h"

using namespace startup;
using game::SettingData;

namespace {

/// The title's links of a test, installed over the game's own while it lives: each call goes to the
/// test's function.
class TitleTestLinks : public game::TitleLinks {
public:
    std::function<void()> m_LoadStoryResources = [] { };
    std::function<bool()> m_ShowOpenLobby = [] { return false; };
    std::function<void()> m_PushLobby = [] { };

    void LoadStoryResources() override { m_LoadStoryResources(); }
    bool ShowOpenLobby() override { return m_ShowOpenLobby(); }
    void PushLobby() override { m_PushLobby(); }
    void AskGuest() override { }

private:
    game::Installed<game::TitleLinks>::Scope m_Installed { *this };
};

// One row of the sign-in test: the answer the platform gives, the login type the game must end
// with, and whether a guest sign-in must show up in the log. m_Name becomes the end of the test's
// name, so it must be unique and made of letters and digits.
struct SignInCase {
    const char* m_Name;
    SettingData::kPLATFORM_SIGN_IN m_Outcome;
    SettingData::kLOGIN_TYPE m_Expected;
    bool m_AskedForGuest;
};

void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.m_Name; }

class TitleSignIn : public StartUpTest, public testing::WithParamInterface<SignInCase> { };

}

TEST_P(TitleSignIn, TheTitleSignsInOnceTheBundlesAreLoaded)
{
    const SignInCase& c = GetParam();
    game::PlatformSignIn::SetOutcome(c.m_Outcome);
    Start();
    // Stops as soon as the title exists, so the checks below see it before the sign-in has
    // finished; RunUntilReady then takes it to the end.
    ASSERT_TRUE(RunUntil([&] { return Title() != nullptr; }, 5));
    EXPECT_TRUE(GM().HasKey<game::UIBundle>()) << "the title's creation opens the download screen";
    EXPECT_FALSE(Title()->IsReady());
    EXPECT_FALSE(Title()->m_RootOfButtons->ActiveSelf()) << "no touch-to-start before the sign-in";
    EXPECT_EQ(Title()->m_TextureOfTitle->Path(), "Textures/Title/Title.png");
    EXPECT_EQ(Title()->m_TextureOfLogo->Path(), "Textures/Logo/Android/English.png");

    ASSERT_TRUE(RunUntilReady()) << "the title never signed in";
    EXPECT_FALSE(GM().HasKey<game::UIBundle>());
    EXPECT_TRUE(Title()->m_RootOfButtons->ActiveSelf());
    EXPECT_TRUE(Title()->m_RootOfBtnTouchToStart->ActiveSelf());
    EXPECT_FALSE(Title()->m_RootOfSignInButtons->ActiveSelf());
    game::DataManager* data = game::DataManager::Instance();
    ASSERT_NE(data->UserData(), nullptr);
    EXPECT_EQ(data->SettingData().LOGIN_TYPE, c.m_Expected);
    EXPECT_FALSE(game::TextManager::Instance().GetBundleText(1089).empty()) << "the bundle texts are loaded";
    // Google is tried first in each case, and a guest sign-in follows when that is refused or
    // cancelled. Refused therefore logs both lines and ends as Guest, while Granted logs Google
    // alone.
    EXPECT_EQ(m_Log.Contains("SignInManager::SignIn - Guest"), c.m_AskedForGuest);
    EXPECT_TRUE(m_Log.Contains("SignInManager::SignIn - Google")) << "a first start signs in with Google";
    EXPECT_EQ(ShownPopup(), nullptr) << "a readable record needs no message";
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);

    // The next start signs in with the type this one ended with, from the cached bundles.
    CloseScene();
    // In the Granted case the login type was Google, is refused this time and ends as Guest. The
    // Refused and Cancelled cases ended as Guest and stay so.
    game::PlatformSignIn::SetOutcome(SettingData::kPLATFORM_SIGN_IN::Refused);
    StartToTitle();
    EXPECT_EQ(game::DataManager::Instance()->SettingData().LOGIN_TYPE,
        c.m_Expected == SettingData::kLOGIN_TYPE::Google ? SettingData::kLOGIN_TYPE::Guest : c.m_Expected)
        << "a first connection goes to Google again, which is now refused";
}

// The last argument names each instance after its row, as in
// Outcomes/TitleSignIn.TheTitleSignsInOnceTheBundlesAreLoaded/Granted.
INSTANTIATE_TEST_SUITE_P(Outcomes, TitleSignIn,
    testing::Values(SignInCase { "Granted", SettingData::kPLATFORM_SIGN_IN::Granted, SettingData::kLOGIN_TYPE::Google, false },
        SignInCase { "Refused", SettingData::kPLATFORM_SIGN_IN::Refused, SettingData::kLOGIN_TYPE::Guest, true },
        SignInCase { "Cancelled", SettingData::kPLATFORM_SIGN_IN::Cancelled, SettingData::kLOGIN_TYPE::Guest, true }),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.m_Name); });

TEST_F(StartUpTest, AnUnreadableSavedRecordIsToldToThePlayerOverTheTitle)
{
    // Must be stored before the start, since the record is read on the way to the title.
    engine::PreferenceStore::Default()->SetString("UserData", "{ this is not a record");
    StartToTitle();
    ASSERT_TRUE(game::DataManager::Instance()->LostSavedProgress());
    game::UIPopUp* popup = ShownPopup();
    ASSERT_NE(popup, nullptr) << "the player is told";
    EXPECT_EQ(popup->m_LabelText->Text(), game::TextManager::Instance().GetLocalText(game::UITitle::kTEXT_LOST_PROGRESS));
    // A fixed piece of the English sentence guards against the lookup giving the same wrong or
    // empty text on both sides of the check above.
    EXPECT_NE(popup->m_LabelText->Text().find("could not be read"), std::string::npos);
    EXPECT_GT(popup->Depth, Title()->Depth) << "the popup is drawn over the title";
    PressPopupButton(0);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_TRUE(Title()->IsReady());
}

TEST_F(StartUpTest, TouchToStartLoadsTheStoryResourcesAndOpensTheLobbyAfterTheTitleIsGone)
{
    std::vector<std::string> calls;
    // Installed after start-up, over the game's own links.
    StartToTitle();
    TitleTestLinks links;
    links.m_LoadStoryResources = [&] { calls.push_back("story"); };
    links.m_ShowOpenLobby = [&] {
        calls.push_back("open lobby?");
        return false;
    };
    links.m_PushLobby = [&] {
        calls.push_back(game::GameManager::Instance()->HasKey<game::UITitle>() ? "lobby over the title" : "lobby");
    };
    Title()->OnTouchStart();
    EXPECT_EQ(calls, (std::vector<std::string> { "open lobby?", "story", "lobby" }));
    EXPECT_FALSE(GM().HasKey<game::UITitle>());
}

TEST_F(StartUpTest, AfterAnEndingTouchToStartShowsTheOpenLobbyAndLoadsNothing)
{
    int loads = 0, pushes = 0;
    Start();
    ASSERT_TRUE(RunUntil([&] { return Title() != nullptr; }, 5));
    TitleTestLinks links;
    links.m_LoadStoryResources = [&] { ++loads; };
    links.m_ShowOpenLobby = [] { return true; };
    links.m_PushLobby = [&] { ++pushes; };
    Title()->OnTouchStart();
    EXPECT_TRUE(GM().HasKey<game::UITitle>()) << "touch-to-start waits for the sign-in";
    Title()->Notify(game::UITitle::kNOTIFY::ClearEnding);
    ASSERT_TRUE(Title()->IsReady());
    Title()->OnTouchStart();
    EXPECT_FALSE(GM().HasKey<game::UITitle>());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(pushes, 0);
}

TEST_F(StartUpTest, LosingFocusPreparesTheRemindersOnlyWithARecordAndPushOn)
{
    Start();
    Step([] { engine::Input::FeedFocus(false); });
    EXPECT_TRUE(game::PushManager::Instance()->Reminders().empty()) << "no record before the sign-in";
    Step([] { engine::Input::FeedFocus(true); });
    ASSERT_TRUE(RunUntilReady());

    Step([] { engine::Input::FeedFocus(false); });
    const auto& reminders = game::PushManager::Instance()->Reminders();
    ASSERT_EQ(reminders.size(), 3u);
    // Three hours, one day and three days in seconds. Both arrays are matched to the reminders by
    // index, so their order is checked too.
    const int64_t delays[] = { 10800, 86400, 259200 };
    const int32_t titles[] = { 7014, 7016, 7018 };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reminders[i].m_DelaySeconds, delays[i]);
        EXPECT_EQ(reminders[i].m_Title, game::TextManager::Instance().GetBundleText(titles[i]));
        EXPECT_FALSE(reminders[i].m_Body.empty());
    }
    EXPECT_TRUE(m_Log.Contains("PushManager::Regist - NotConnected3Days in 259200 s"));
    Step([] { engine::Input::FeedFocus(true); });
    EXPECT_TRUE(game::PushManager::Instance()->Reminders().empty()) << "coming back cancels them";

    // The list was just emptied by the return of focus, so finding it empty after another loss
    // shows that nothing was prepared.
    game::DataManager::Instance()->SettingData().PUSH = false;
    Step([] { engine::Input::FeedFocus(false); });
    EXPECT_TRUE(game::PushManager::Instance()->Reminders().empty()) << "push off";
}
