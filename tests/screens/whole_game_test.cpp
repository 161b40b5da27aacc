// The whole game as a new player meets it, from the start scene on a fresh data folder with the real
// packed bundles and preference store: the download question, the title signing in, touch-to-start,
// the first episode at once with the name popup at its entry, back to the lobby with its tutorial, and
// the lobby's story button showing the next episode. Then the paths that end in a new start: an ending
// back to the title and a new play-through, a language change, a sign-out, a second start from the
// cached bundles, and a saved record that cannot be read.
#include "WholeGameFixture.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "screens/UIEnding.h"
#include "screens/UIEndingIllust.h"
#include "screens/UILanguagePopup.h"
#include "screens/UILanguageSlot.h"
#include "screens/UILobby.h"
#include "screens/UISetting.h"
#include "screens/UITutorial.h"
#include "shell/PreferenceManager.h"
#include "text/TextManager.h"
#include <map>

using namespace startup;
using game::DataManager;
using game::StoryManager;

namespace {

class NewPlayer : public WholeGameTest {
protected:
    /// The starter offer that may follow the attendance, closed.
    void CloseCurrencySale()
    {
        Step();
        if (Locate(Screen("UICurrencySalePopUp/Card/Close")))
            ASSERT_TRUE(Tap(Screen("UICurrencySalePopUp/Card/Close")));
    }
    /// From the start scene to the lobby after the first episode and the tutorial, named `name`.
    void PlayFirstEpisodeAndTutorial(const std::string& name)
    {
        Start();
        ASSERT_TRUE(ReachTitle()) << "the title never offered touch-to-start";
        ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
        EXPECT_FALSE(GM().HasKey<game::UITitle>());
        ASSERT_TRUE(GM().HasKey<game::UILobby>());
        ASSERT_TRUE(GM().HasKey<game::UIInputName>()) << "a new player is asked for a name at the first episode's entry";
        ASSERT_TRUE(EnterName(name));
        EXPECT_EQ(DataManager::Instance()->UserData()->NAME, name);
        ASSERT_TRUE(RunUntil([] { return StoryManager::Instance()->IsPlay(); }, 600)) << "the first episode starts once the name is given";
        ASSERT_TRUE(PlayToEnd());
        ASSERT_TRUE(RunUntil([&] { return GM().HasKey<game::UITutorial>(); }, 600)) << "the lobby's first show opens the tutorial";
        auto* lobby = GM().GetObject<game::UILobby>();
        ASSERT_NE(lobby, nullptr);
        EXPECT_TRUE(lobby->GetNode()->ActiveSelf()) << "the lobby is shown under the tutorial";
        for (int i = 0; i < 40 && GM().HasKey<game::UITutorial>(); ++i)
            ASSERT_TRUE(Tap(Screen("UITutorial/Dim")));
        ASSERT_FALSE(GM().HasKey<game::UITutorial>()) << "the tutorial ends after its steps";
        // The lobby shows again: its speech bubble is back and the day's attendance greets the player.
        EXPECT_TRUE(lobby->m_RootOfLobbyScriptButton->ActiveSelf());
        ASSERT_TRUE(WaitFor(Screen("UIAttendance/Root/Window/Confirm"), 60)) << "the start-of-lobby sequence runs after the tutorial";
        ASSERT_TRUE(Tap(Screen("UIAttendance/Root/Window/Confirm")));
        CloseCurrencySale();
        EXPECT_NE(DataManager::Instance()->UserData()->TUTORIAL, 0) << "and is recorded as done";
    }
};

}

TEST_F(NewPlayer, FromTheDownloadToTheLobbyShowingTheNextEpisode)
{
    UseLanguage("Korean");
    ASSERT_NO_FATAL_FAILURE(PlayFirstEpisodeAndTutorial("민준"));

    // The particles after the name follow its last syllable: 민준 ends in a consonant.
    EXPECT_TRUE(m_Lines.count("당연하지! 우리 민준이 진짜 올 줄이야!")) << "이/가 after a closed syllable";
    EXPECT_TRUE(m_Lines.count("모루가 또 손님한테 시비 거네. 이름이 민준이라고 했지? 기다렸어.")) << "(이)라고";
    EXPECT_TRUE(m_Lines.count("좋아, 환영회 끝! 민준은 오늘 푹 쉬고, 내일부터 일하는 거야!")) << "은/는 after a closed syllable";
    for (const std::string& line : m_Lines)
        EXPECT_EQ(line.find("(이)"), std::string::npos) << line;


    const game::StoryData* story = DataManager::Instance()->UserStoryData();
    EXPECT_EQ(story->SCENE_NUMBER, 1) << "the prologue's clear moves the player on";
    const game::DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->DIRECTION_FILE, "EP_PRO_02");
    auto* lobby = GM().GetObject<game::UILobby>();
    EXPECT_EQ(lobby->StoryButton(), game::UILobby::kSTORY_BUTTON::Episode);
    EXPECT_TRUE(Locate(PathOf(lobby->m_RootOfStoryButtons[size_t(game::UILobby::kSTORY_BUTTON::Episode)].Get())))
        << "the episode button is on screen";
    ExpectNoErrors();
}

TEST_F(NewPlayer, AnEndingReturnsToTheTitleAndTheNextPlayThroughStartsFromThere)
{
    ASSERT_NO_FATAL_FAILURE(PlayFirstEpisodeAndTutorial("Mina"));
    // The player stands before the first hero's ending with the favour it asks for.
    game::StoryData* story = DataManager::Instance()->UserStoryData();
    story->SCENE_NUMBER = 5;
    story->FAVOR = { { 2, 40 } };
    auto* lobby = GM().GetObject<game::UILobby>();
    lobby->UpdateStoryButton();
    ASSERT_EQ(lobby->StoryButton(), game::UILobby::kSTORY_BUTTON::Ending);

    ASSERT_TRUE(Tap(Screen("UILobby/GUI/Story")));
    ASSERT_TRUE(WaitFor(Screen("UIEnding/Char2/Enable"))) << "the story button opens the endings";
    ASSERT_TRUE(Tap(Screen("UIEnding/Char2/Enable")));
    ASSERT_TRUE(RunUntil([] { return StoryManager::Instance()->IsPlay(); }, 600)) << "the ending episode plays";
    EXPECT_FALSE(lobby->GetNode()->ActiveSelf());
    ASSERT_TRUE(PlayToEnd());
    // The ending's rewards, one touch each, then the ending illustration.
    for (int i = 0; i < 20 && !GM().HasKey<game::UIEndingIllust>(); ++i)
        if (Locate(Screen("UIItemPopup")))
            Tap(Screen("UIItemPopup"));
        else
            Step();
    ASSERT_TRUE(WaitFor(Screen("UIEndingIllust"))) << "the ending illustration follows the episode";
    ASSERT_TRUE(Tap(Screen("UIEndingIllust")));
    ASSERT_TRUE(RunUntil([&] { return Title() && !GM().HasKey<game::UIEndingIllust>() && !GM().HasKey<game::UIFade>(); }, 600))
        << "confirming the illustration returns to the title";
    EXPECT_TRUE(Title()->IsReady()) << "with touch-to-start at once: the player is signed in";
    EXPECT_FALSE(GM().HasKey<game::UIBundle>()) << "no download screen after an ending";
    EXPECT_EQ(story->ROUND, 1) << "the cleared ending opens the next play-through";
    EXPECT_EQ(story->SCENE_NUMBER, 0);
    EXPECT_TRUE(story->FAVOR.empty() || story->FAVOR[0].QTY == 0) << "favour starts again";

    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    EXPECT_FALSE(GM().HasKey<game::UITitle>());
    ASSERT_EQ(GM().GetObject<game::UILobby>(), lobby) << "the lobby that stayed open is shown again";
    EXPECT_TRUE(lobby->GetNode()->ActiveSelf());
    const game::DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->DIRECTION_FILE, "EP_PRO_01") << "the new play-through begins at the prologue";
    if (Locate(Screen("UIAttendance/Root/Window/Confirm")))
        ASSERT_TRUE(Tap(Screen("UIAttendance/Root/Window/Confirm")));
    CloseCurrencySale();
    ASSERT_TRUE(Tap(Screen("UILobby/GUI/Story")));
    EXPECT_TRUE(GM().HasKey<game::UIInputName>()) << "whose entry asks the name again";
    ExpectNoErrors();
}

namespace {

/// The chooser's name of each language (bundle texts).
const std::map<std::string, int> kLanguageNames { { "Chinese", 10083 }, { "English", 10072 }, { "French", 10078 }, { "German", 10077 },
    { "Indonesian", 10079 }, { "Korean", 10071 }, { "Portuguese", 10081 }, { "Spanish", 10075 }, { "Thai", 10082 } };

class Restarts : public WholeGameTest {
protected:
    /// Opens the settings from the title.
    bool OpenSettings() { return Tap(Screen("UITitle/Buttons/Setting")) && WaitFor(Screen("UISetting/Window/Default/AOS/Language"), 60); }
    engine::Node* LanguageSlot(const std::string& language)
    {
        for (auto* slot : m_Scene->FindComponents<game::UILanguageSlot>())
            if (slot->GetNode()->Name() == language)
                return slot->GetNode();
        return nullptr;
    }
    /// Every slot of the open chooser shows its language's name in the current language.
    void ExpectLanguageNames()
    {
        static const auto bundle = ReadTextTable("assets/bundles/scripts/Scripts/STRING_SERVER.json");
        const std::string column = game::LocalizationSettings::Instance().GetColumnKey();
        for (const auto& [language, code] : kLanguageNames) {
            engine::Node* slot = LanguageSlot(language);
            ASSERT_NE(slot, nullptr) << language;
            EXPECT_EQ(slot->GetComponent<game::UILanguageSlot>()->m_LabelOfSlot->Text(), bundle->at(code).at(column)) << language;
        }
    }
};

}

TEST_F(Restarts, ALanguageChangeRestartsIntoItAndEveryScreenShowsItsTexts)
{
    Start();
    ASSERT_TRUE(ReachTitle());
    EXPECT_EQ(game::LocalizationSettings::Instance().GetCurrentLanguage(), "English");
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(Tap(Screen("UISetting/Window/Default/AOS/Language")));
    ASSERT_TRUE(RunUntil([&] { return LanguageSlot("German") && Locate(PathOf(LanguageSlot("German"))); }, 60));
    ASSERT_TRUE(Tap(LanguageSlot("German")));
    game::UITitle* before = Title();
    ASSERT_TRUE(Tap(Screen("UILanguagePopup/Window/Confirm")));

    // The restart closes every screen and starts again from the cached bundles.
    ASSERT_TRUE(RunUntil([&] { return Title() && Title() != before && Title()->IsReady(); })) << "the game restarted to its title";
    EXPECT_FALSE(GM().HasKey<game::UISetting>());
    EXPECT_FALSE(GM().HasKey<game::UILanguagePopup>());
    EXPECT_EQ(game::LocalizationSettings::Instance().GetCurrentLanguage(), "German");
    EXPECT_EQ(game::LocalizationSettings::Instance().GetColumnKey(), "GERMAN");
    EXPECT_EQ(game::TextManager::Instance().GetLocalText(10093), ReadStringLocal()->at(10093).at("GERMAN")) << "the local texts are read again";
    ExpectTableTexts();

    ASSERT_TRUE(OpenSettings());
    ExpectTableTexts();
    ASSERT_TRUE(Tap(Screen("UISetting/Window/Default/AOS/Language")));
    ASSERT_TRUE(RunUntil([&] { return LanguageSlot("German") && Locate(PathOf(LanguageSlot("German"))); }, 60));
    ExpectTableTexts();
    ExpectLanguageNames();
    // Choosing the language in use only closes the chooser.
    ASSERT_TRUE(Tap(LanguageSlot("German")));
    ASSERT_TRUE(Tap(Screen("UILanguagePopup/Window/Confirm")));
    EXPECT_FALSE(GM().HasKey<game::UILanguagePopup>());
    ASSERT_TRUE(Tap(Screen("UISetting/Window/Close")));
    EXPECT_FALSE(GM().HasKey<game::UISetting>());
    EXPECT_EQ(GM().GetObject<game::UITitle>(), Title()) << "no second restart";

    // Into the game: the lobby's screens, the name popup and the first episode in German.
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    ASSERT_TRUE(WaitFor(Screen("UIInputName/Frame/Field")));
    ExpectTableTexts();
    ASSERT_TRUE(EnterName("Lena"));
    ASSERT_TRUE(RunUntil([] { return StoryManager::Instance()->IsPlay(); }, 600));
    for (int i = 0; i < 30; ++i) {
        TapAt({ 360, 700 });
        for (auto* script : m_Scene->FindComponents<game::UIScript>())
            m_Lines.insert(script->GetText());
    }
    EXPECT_TRUE(m_Lines.count("Frühling. Die letzte Fähre des Tages.")) << "the episode speaks German";
    for (const char* screen : { "UITitle", "UISetting", "UILanguagePopup", "UIInputName", "UILobby", "UITopbar", "UILobbyNav" })
        EXPECT_TRUE(m_Checked.count(screen)) << screen << " was checked";
    ExpectNoErrors();
}

TEST_F(Restarts, SigningOutRestartsTheGameWhichSignsInAgainWithTheRecordKept)
{
    Start();
    ASSERT_TRUE(ReachTitle());
    ASSERT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, game::SettingData::kLOGIN_TYPE::Google);
    const int64_t created = DataManager::Instance()->UserData()->CRDT;
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(Tap(Screen("UISetting/Window/Default/AOS/SignOut")));
    game::UIPopUp* question = ShownPopup();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->m_LabelText->Text(), game::TextManager::Instance().GetLocalText(10039)) << "a platform account's question";
    game::UITitle* before = Title();
    ASSERT_TRUE(TapPopupButton(1));
    ASSERT_TRUE(RunUntil([&] { return Title() && Title() != before; }, 60)) << "the game restarted";
    EXPECT_FALSE(GM().HasKey<game::UISetting>());
    ASSERT_TRUE(RunUntil([&] { return Title()->IsReady(); })) << "and signed in again";
    size_t googleSignIns = 0;
    for (const auto& entry : m_Log.Entries())
        googleSignIns += entry.Message.find("SignInManager::SignIn - Google") != std::string::npos ? 1 : 0;
    EXPECT_EQ(googleSignIns, 2u) << "with the platform account, as a first sign-in does";
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, game::SettingData::kLOGIN_TYPE::Google);
    EXPECT_EQ(DataManager::Instance()->UserData()->CRDT, created) << "the device's record is the same";
    ExpectNoErrors();
}

TEST_F(Restarts, ASecondStartGoesFromTheCachedBundlesToTheTitleAndAnUnreadableRecordIsKeptAside)
{
    Start();
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    ASSERT_TRUE(EnterName("Mina"));
    CloseScene();

    // The next start asks nothing: the bundles are in the data folder.
    Start();
    bool asked = false;
    ASSERT_TRUE(RunUntil([&] {
        asked = asked || (ShownPopup() != nullptr && GM().HasKey<game::UIBundle>());
        return Title() && Title()->IsReady();
    }));
    EXPECT_FALSE(asked) << "no download question with the bundles cached";
    EXPECT_EQ(DataManager::Instance()->UserData()->NAME, "Mina") << "the record was saved and read back";
    EXPECT_EQ(ShownPopup(), nullptr);
    CloseScene();

    // The saved record is damaged between two starts.
    auto* store = engine::PreferenceStore::Default();
    const std::string saved = store->GetString("UserData");
    ASSERT_GT(saved.size(), 20u);
    const std::string damaged = saved.substr(0, saved.size() / 2);
    store->SetString("UserData", damaged);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Title() && Title()->IsReady(); }));
    game::UIPopUp* told = ShownPopup();
    ASSERT_NE(told, nullptr) << "the player is told";
    EXPECT_EQ(told->m_LabelText->Text(), game::TextManager::Instance().GetLocalText(game::UITitle::kTEXT_LOST_PROGRESS));
    auto aside = game::PreferenceManager::Instance()->KeptAsideKey(game::UserData::kRecordName);
    ASSERT_TRUE(aside) << "the unreadable record is kept aside";
    EXPECT_EQ(store->GetString(*aside), damaged) << "exactly as it was";
    ASSERT_TRUE(TapPopupButton(0));
    EXPECT_EQ(ShownPopup(), nullptr);
    ASSERT_TRUE(Tap(Screen("UITitle/Buttons/TouchToStart")));
    EXPECT_TRUE(GM().HasKey<game::UIInputName>()) << "a fresh record starts at the first episode";
}
