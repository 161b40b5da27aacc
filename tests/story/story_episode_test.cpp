// Episodes played headless through StoryManager::EnterStory with a fixed frame time: the real story
// screens and templates, a real preference store, the fixture tables, and small fixture scripts served
// from the resource folder or, in bundle mode, from a folder standing where the Scripts bundle is read.
#include "StoryTestLinks.h"
#include "app/StoryAnswers.h"
#include "data/DataManager.h"
#include "data/GameTables.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/platform/AppOptions.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/PreferenceManager.h"
#include "shell/ResourceManager.h"
#include "shell/UIPopUp.h"
#include "story/StoryManager.h"
#include "story/UICharacter.h"
#include "story/UICharacterSlot.h"
#include "sound/SoundManager.h"
#include "story/UIIllustSlot.h"
#include "story/UILog.h"
#include "story/UIShadowCurtain.h"
#include "support/Process.h"
#include "support/TestBundleSource.h"
#include <SDL_image.h>
#include <fstream>
#include "story/UIScript.h"
#include "story/UIStoryOption.h"
#include "tests/data/DataFixture.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include "text/TextManager.h"
#include <gtest/gtest.h>
#include "engine/core/Random.h"
#include <map>
#include <set>
#include <unistd.h>

namespace {

using game::StoryManager;
using game::VNTools;

/// A line step: `name` speaks `text`; extra members are spliced into the step object.
std::string Line(int index, int name, const std::string& text, const std::string& extra = "")
{
    // The text goes in as an argument, so a placeholder such as {0} inside it survives the
    // formatting, while the doubled braces become the JSON's own. Nothing is escaped: a quote or
    // backslash in the text would break the script. The comma before the extra members is written
    // only when there are some, as JSON allows no trailing comma.
    return fmt::format(R"({{ "INDEX": {}, "SCRIPT": {{ "NAME_CODE": {}, "ENGLISH": "{}", "KOREAN": "{}" }}{}{} }})", index, name, text,
        text, extra.empty() ? "" : ", ", extra);
}

// Four steps, narrated at 1 and 4. Step 2 carries both special cases the tests lean on: the {0}
// that takes the player's name, and the ESCAPE that ends the episode in the resource folder but is
// passed over in bundles.
const std::string kPrologue = "[" + Line(1, 0, "It rains over the harbour.") + "," + Line(2, 2, "You came back, {0}.", R"("ESCAPE": 1)")
    + "," + Line(3, 1, "I did.") + "," + Line(4, 0, "The end of the prologue.") + "]";

class StoryEpisodeTest : public storytest::StoryLayerTest {
protected:
    void SetUp() override
    {
        StoryLayerTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Data = std::filesystem::path(testing::TempDir()) / fmt::format("quillory-story-{}-{}", info->name(), getpid());
        std::filesystem::remove_all(m_Data);
        auto roots = engine::ResourceFolder::Roots();
        roots.push_back(std::filesystem::path(QUILLORY_BUILD_DIR) / "resources");
        engine::ResourceFolder::SetRoots(roots);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Data / "preferences.db"));
        game::PreferenceManager::Instance()->SetStore(nullptr);
        game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        game::TableManager::Instance()->LoadDefaultBundles(datatest::FixtureTables());
        game::ServerTableManager::Instance()->LoadServerTables(datatest::FixtureTables());
        game::PoolManager::Instance()->Create<game::UIPopUp>("Prefabs/UI/Popup/UIPopup", 1);
        auto* data = game::DataManager::Instance();
        data->SetServerData();
        data->SetUserDataLocal();
        game::AssetBundleSetting setting;
        setting.m_BundleType = game::AssetBundleSetting::kBUNDLE_TYPE::Server;
        setting.m_SheetType = game::AssetBundleSetting::kSHEET_TYPE::None;
        setting.m_BundleResourcePath.clear();
        game::ResourceManager::Instance()->SetSetting(setting);
        // The scripts are the test's; the other bundles (the face chips of the atlas bundle) the build's.
        m_BundleSource.emplace([this](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
            if (bundle != "scripts")
                return engine::ReadWholeFile(std::filesystem::path(QUILLORY_BUILD_DIR) / "bundles" / std::string(bundle) / std::string(asset));
            for (const auto& [path, text] : m_Bundle)
                if (asset.ends_with(path + ".json"))
                    return text;
            return std::nullopt;
        });
        // The game's own screens answer the story's calls (the game's StoryAnswers alone: interface
        // sounds stay silent), but for the name popup, the lobby and the review, which are counted.
        m_GameStory.emplace(m_GameStoryAnswers);
        m_StoryLinks.emplace();
        m_StoryLinks->m_ShowInputName = [this](auto closed) { ++m_NamePopups; closed(); };
        m_StoryLinks->m_ShowLobby = [this] { ++m_Lobbies; };
        m_StoryLinks->m_RequestReview = [this](auto reported) { ++m_Reviews; reported(); };
        // The choice screen is another screen's: these fixtures have no choices.
        WriteFile("Scripts/SELECT.json", "[]");
        Story().LoadDefaultResources(StoryManager::kCHOICE_LAYER::Left);
    }
    void TearDown() override
    {
        m_StoryLinks.reset();
        m_GameStory.reset();
        m_BundleSource.reset();
        StoryLayerTest::TearDown();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        game::TextManager::DisposeObject();
        std::filesystem::remove_all(m_Data);
    }

    StoryManager& Story() { return *StoryManager::Instance(); }
    game::UserData& User() { return *game::DataManager::Instance()->UserData(); }
    // Call this before Serve, which looks at the path set here to decide where a script is put.
    void UseBundles() { VNTools::ResourcePath = VNTools::kRESOURCE_PATH::AseetBundle; }
    // Writes the script as a file in folder mode, or keeps it in memory for the bundle provider
    // otherwise. Serving the same name again replaces the earlier script.
    void Serve(const std::string& file, const std::string& json)
    {
        if (VNTools::ResourcePath == VNTools::kRESOURCE_PATH::ResourcesFolder)
            WriteFile("Scripts/Story/" + file + ".json", json);
        else
            m_Bundle["Scripts/Story/" + file] = json;
    }
    // Press and release are fed in two separate frames, so a tap takes two steps of game time.
    void Tap()
    {
        Step(kStep, [] { engine::Input::FeedPointerDown({ 360, 700 }); });
        Step(kStep, [] { engine::Input::FeedPointerUp({ 360, 700 }); });
    }
    /// Taps (each tap completes the typing, the next advances) until the episode ends or `limit` taps.
    void TapToEnd(int limit = 40)
    {
        // The option bar is checked as well as IsPlay, so tapping goes on until both are gone. The
        // four-step prologue needs about eight taps, two to a step; the limit ends the loop for an
        // episode that never finishes and leaves the failure to the test's own checks.
        for (int i = 0; i < limit && (Story().IsPlay() || GM().HasKey<game::UIStoryOption>()); ++i) {
            Tap();
            Frames(2);
        }
        Frames(20);   // the fade
    }
    /// Past the episode logo: the first step is on screen.
    void PastLogo() { Frames(16); }

    std::filesystem::path m_Data;
    std::map<std::string, std::string> m_Bundle;
    game::StoryAnswers m_GameStoryAnswers;
    std::optional<game::Installed<game::StoryLinks>::Scope> m_GameStory;
    std::optional<storytest::StoryTestLinks> m_StoryLinks;
    std::optional<testsupport::TestBundleSource> m_BundleSource;
    // The three counters are raised by the link stubs of SetUp; a test that replaces a link counts
    // for itself.
    int m_NamePopups { 0 };
    int m_Lobbies { 0 };
    int m_Reviews { 0 };
};

// The whole path of a first play-through: name popup, logo, four steps, then the clear, the review
// request and the lobby, each expected once. The record is read back from the store, so a clear
// kept only in memory would fail.
TEST_F(StoryEpisodeTest, PrologueInBundlesIsPlayedWithTapsAndItsClearSavedOnce)
{
    UseBundles();
    Serve("Prologue", kPrologue);
    int entered = 0;
    Story().EnterStory([&] { ++entered; });
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(m_NamePopups, 1) << "a player without a name is asked for one first";
    PastLogo();
    ASSERT_TRUE(Story().IsPlay());
    EXPECT_EQ(Story().GetCurrentIndex(), 1);
    // The prologue's escape is passed over with bundle content: every step is shown.
    TapToEnd();
    EXPECT_FALSE(GM().HasKey<game::UIStoryOption>());
    EXPECT_TRUE(game::DataManager::Instance()->IsClearStory(1001));
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->STORY.SCENE_NUMBER, 1);
    EXPECT_EQ(m_Reviews, 1);
    EXPECT_EQ(m_Lobbies, 1);
    // Every line reached the log, in order, with the player's name put in once.
    ASSERT_EQ(game::UILog::Lines().size(), 4u);
    // The expected line is built from Name(), because the stubbed popup closes without a name
    // being typed.
    EXPECT_EQ(game::UILog::Lines()[1].second.Script(), "You came back, " + User().Name() + ".");
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

// Both ways a script can fail, one after the other: the empty string serves nothing, the other is
// JSON cut off in its first step. Neither may call the entry callback, open the option bar or
// change the stored record.
TEST_F(StoryEpisodeTest, MissingOrBrokenScriptShowsAPopupAndChargesNothing)
{
    UseBundles();
    for (const char* script : { "", "[ { \"INDEX\": 1, " }) {
        m_Bundle.clear();
        if (*script)
            Serve("Prologue", script);
        // The stored text itself is compared, so any write that alters the record shows, whichever
        // field it touches.
        const std::string before = engine::PreferenceStore::Default()->GetString("UserData");
        int entered = 0;
        Story().EnterStory([&] { ++entered; });
        Frames(4);
        EXPECT_EQ(entered, 0);
        EXPECT_FALSE(GM().HasKey<game::UIStoryOption>());
        EXPECT_EQ(game::PoolManager::Instance()->IdleCount<game::UIPopUp>(), 0u) << "the player is told";
        EXPECT_EQ(engine::PreferenceStore::Default()->GetString("UserData"), before) << "nothing saved";
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Scripts/Story/Prologue"));
        // The popup is put away between the rounds: left showing, it would hold the idle count at
        // 0 and satisfy the second round's check by itself.
        for (auto* popup : m_Scene->FindComponents<game::UIPopUp>())
            if (popup->CacheGameObject()->ActiveSelf())
                popup->DisposeObject();
    }
}

// UseBundles is not called, so the script is a file in the resource folder and the escape of step
// 2 takes effect. TapToEnd therefore stops there with the step remembered, and the next entry uses
// that memory up: it starts at 3 and sets the index back to 0.
TEST_F(StoryEpisodeTest, LeavingAtAPrologueEscapeInTheResourceFolderResumesAfterIt)
{
    Serve("Prologue", kPrologue);
    Story().EnterStory({});
    PastLogo();
    TapToEnd();
    // The escape ended the episode at step 2, recording nothing.
    EXPECT_EQ(game::DataManager::Instance()->PrologueLastIndex(), 2);
    EXPECT_FALSE(game::DataManager::Instance()->IsClearStory(1001));
    EXPECT_EQ(m_Lobbies, 1);
    Story().EnterStory({});
    // Two frames, not the sixteen of PastLogo: the resumed prologue has to be in play almost at
    // once.
    Frames(2);
    ASSERT_TRUE(Story().IsPlay());
    EXPECT_EQ(Story().GetCurrentIndex(), 3) << "on from the step after the escape";
    EXPECT_EQ(game::DataManager::Instance()->PrologueLastIndex(), 0);
}

TEST_F(StoryEpisodeTest, GivingUpInBundlesRecordsNothingAndTheNextEntryStartsAtStepOne)
{
    UseBundles();
    Serve("Prologue", kPrologue);
    Story().EnterStory({});
    PastLogo();
    // The first tap completes the typing of step 1, the second moves on to step 2.
    Tap();
    Tap();
    EXPECT_EQ(Story().GetCurrentIndex(), 2);
    // The true marks the episode as given up, so no clear is recorded, though the player still
    // returns to the lobby.
    Story().FinishEpisode(game::VNStoryData::kESCAPE::None, true);
    Frames(20);
    EXPECT_FALSE(game::DataManager::Instance()->IsClearStory(1001));
    EXPECT_EQ(m_Lobbies, 1);
    Story().EnterStory({});
    PastLogo();
    EXPECT_EQ(Story().GetCurrentIndex(), 1);
}

TEST_F(StoryEpisodeTest, SkipAndAutoPlayReachTheEnd)
{
    UseBundles();
    Serve("Prologue", kPrologue);
    Story().EnterStory({});
    PastLogo();
    Story().Skip();
    EXPECT_EQ(Story().GetCurrentIndex(), 2) << "skipping stops at the escape step";
    // The prologue's escape is passed over in the bundle content: auto-play reads on past it, its
    // mark lit exactly while it runs.
    game::UIStoryOption* option = GM().GetObject<game::UIStoryOption>();
    ASSERT_TRUE(option && option->m_RootOfAutoMark);
    option->OnTouchAuto();
    for (int i = 0; i < 200 && Story().Auto() != game::kAUTO::None; ++i) {
        EXPECT_TRUE(option->m_RootOfAutoMark->ActiveSelf()) << "step " << Story().GetCurrentIndex();
        Frames(1);
    }
    EXPECT_GE(Story().GetCurrentIndex(), 4) << "auto-play runs past the escape to the last step and stops there";
    EXPECT_FALSE(option->m_RootOfAutoMark->ActiveSelf()) << "the mark goes out when auto-play stops by itself";
    TapToEnd();
    EXPECT_TRUE(game::DataManager::Instance()->IsClearStory(1001));
}

/// An escape that ends the episode, in the content source where it does.
struct EndingEscape {
    const char* Name;
    bool Bundles;
    int Escape;
};
void PrintTo(const EndingEscape& c, std::ostream* os) { *os << c.Name; }

class AutoPlayAtAnEndingEscape : public StoryEpisodeTest, public testing::WithParamInterface<EndingEscape> { };

/// An escape that ends the episode stops auto-play there: the mark goes out, the step stays, and the
/// next tap ends the episode.
TEST_P(AutoPlayAtAnEndingEscape, StopsThereAndItsMarkGoesOut)
{
    const EndingEscape& c = GetParam();
    if (c.Bundles)
        UseBundles();
    Serve("Prologue", "[" + Line(1, 0, "It rains over the harbour.") + "," + Line(2, 2, "You came back.", fmt::format(R"("ESCAPE": {})", c.Escape))
        + "," + Line(3, 1, "I did.") + "]");
    Story().EnterStory({});
    PastLogo();
    game::UIStoryOption* option = GM().GetObject<game::UIStoryOption>();
    ASSERT_TRUE(option && option->m_RootOfAutoMark);
    option->OnTouchAuto();
    EXPECT_TRUE(option->m_RootOfAutoMark->ActiveSelf());
    for (int i = 0; i < 200 && Story().Auto() != game::kAUTO::None; ++i)
        Frames(1);
    EXPECT_EQ(Story().Auto(), game::kAUTO::None);
    EXPECT_EQ(Story().GetCurrentIndex(), 2) << "auto-play stops at the escape";
    EXPECT_FALSE(option->m_RootOfAutoMark->ActiveSelf()) << "the mark shows that auto-play stopped";
    TapToEnd();
    EXPECT_EQ(m_Lobbies, 1) << "the tap after the escape ends the episode";
}

INSTANTIATE_TEST_SUITE_P(Escapes, AutoPlayAtAnEndingEscape,
    testing::Values(EndingEscape { "FailureInTheBundles", true, 2 }, EndingEscape { "PrologueEscapeInTheResourceFolder", false, 1 }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StoryEpisodeTest, TheLogNamesSpeakersInTheCurrentLanguage)
{
    UseBundles();
    // Text 2 is the name looked up for NAME_CODE 2, the speaker of the second step. Step 1 has
    // NAME_CODE 0 and so no name to show.
    game::TextManager::Instance().LoadBundleTextFile(
        R"([ { "INDEX": 2, "SCRIPT": { "ENGLISH": "Haru", "KOREAN": "하루" } }, { "INDEX": 1001, "SCRIPT": { "ENGLISH": "Prologue" } } ])");
    Serve("Prologue", kPrologue);
    User().NAME = "Mina";
    Story().EnterStory({});
    PastLogo();
    Tap();
    Tap();
    Frames(4);
    GM().Push<game::UILog>("Prefabs/UI/Story/UILog");
    auto* log = GM().GetObject<game::UILog>();
    ASSERT_NE(log, nullptr);
    // Two steps have been shown, so the log holds two entries and nothing of the steps ahead.
    ASSERT_EQ(log->m_ListOfLog.size(), 2u);
    EXPECT_FALSE(log->m_ListOfLog[0]->m_LabelOfName->GetNode()->ActiveSelf()) << "narration has no name";
    EXPECT_EQ(log->m_ListOfLog[1]->m_LabelOfName->Text(), "Haru");
    EXPECT_EQ(log->m_ListOfLog[1]->m_LabelOfScript->Text(), "You came back, Mina.");
    // The later line sits lower in the list, which here means a smaller y.
    EXPECT_LT(log->m_ListOfLog[1]->CacheGameObject()->LocalPosition().y, log->m_ListOfLog[0]->CacheGameObject()->LocalPosition().y);
}

// A player's name, a line with the placeholder and both forms of a particle, and the text expected
// on screen.
struct ParticleCase {
    const char* Name;
    const char* Line;
    const char* Shown;
};

TEST_F(StoryEpisodeTest, ThePlayersNameTakesTheKoreanParticlesThatFitIt)
{
    VNTools::ResourcePath = VNTools::kRESOURCE_PATH::AseetBundle;
    engine::AppOptions korean;
    korean.Language = "Korean";
    engine::AppOptions::SetCurrent(korean);
    const ParticleCase cases[] = {
        { "민준", "{0}(이)가 웃었다.", "민준이 웃었다." },
        { "지아", "{0}(이)가 웃었다.", "지아가 웃었다." },
        { "민준", "{0}(은)는 {0}(을)를 믿는다.", "민준은 민준을 믿는다." },
        { "지아", "{0}(와)과 함께", "지아와 함께" },
        { "Ian", "{0}(이)가 웃었다.", "Ian이 웃었다." },
        { "Bob3", "{0}(으)로 정했다.", "Bob3으로 정했다." },
        { "Bob", "{0}(이)가 웃었다.", "Bob(이)가 웃었다." },
        // A name saved as conjoining jamo goes in as the syllables.
        { "\u110C\u1175\u110B\u1161", "{0}(이)가 웃었다.", "지아가 웃었다." },
        { "Mina", "No name here.", "No name here." },
    };
    for (const auto& c : cases) {
        User().NAME = c.Name;
        EXPECT_EQ(game::UIScript::CheckUserName(c.Line), c.Shown) << c.Line;
    }
    // Put in place once: a second check of the same record changes nothing.
    game::VNScriptData::SetScriptLanguage("KOREAN");
    game::VNScriptData line;
    line.KOREAN = "{0}(이)가 왔다.";
    User().NAME = "민준";
    game::UIScript::CheckUserName(line);
    User().NAME = "지아";
    game::UIScript::CheckUserName(line);
    EXPECT_EQ(line.KOREAN, "민준이 왔다.");
    game::VNScriptData::SetScriptLanguage("ENGLISH");
}

TEST_F(StoryEpisodeTest, CharactersBlinkOnTheClockAndTalkOnlyWhileTheLineTypes)
{
    storytest::WriteCharacterPictures(m_Temp);
    // The line is long so that it is still typing through the six steps of 0.05 s in which the
    // mouth is watched.
    const std::string script = "[" + Line(1, 3, "A long line that keeps typing for a while, letter by letter, on and on.",
        R"("CHARACTER": { "CODE": 3, "BODY": 2, "FACE": 4 })") + "]";
    Serve("Prologue", script);
    Story().EnterStory({});
    PastLogo();
    auto* character = GM().GetObject<game::UICharacter>();
    ASSERT_NE(character, nullptr);
    ASSERT_EQ(character->Slots().size(), 1u);
    auto* slot = dynamic_cast<game::UICharacterSlot*>(character->Slots()[0]);
    ASSERT_NE(slot, nullptr);
    // Typing: the mouth moves, frame after frame.
    ASSERT_TRUE(Story().GetIsScriptDirection());
    std::set<int> mouths;
    // Distinct frames are collected in a set: two or more prove that the mouth moves, without
    // fixing the order or speed of its frames.
    for (int i = 0; i < 6; ++i) {
        Step(0.05f);
        EXPECT_TRUE(slot->IsTalking());
        mouths.insert(slot->MouthFrame());
    }
    EXPECT_GE(mouths.size(), 2u);
    // The first blink comes after m_DelayForEyes (1 s) and closes the eyes on its way.
    engine::Random::Seed(7);
    bool blinked = false, closed = false;
    // Sixty steps of 0.025 s make 1.5 s, enough for the 1 s delay and a blink after it. The steps
    // are short so that the closed-eye frame is not jumped over, and the flags gather what any one
    // step showed.
    for (int i = 0; i < 60; ++i) {
        Step(0.025f);
        blinked |= slot->IsBlinking();
        closed |= slot->EyeFrame() == 2;
    }
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(closed);
    EXPECT_LE(slot->m_DelayForEyes, game::UICharacterSlot::kMAX_BLINK_DELAY) << "the next pause is drawn from [0.1, 1] s";
    // Once the line is complete, the mouth rests.
    Story().StoryFinishDirection();
    Step(0.05f);
    EXPECT_FALSE(slot->IsTalking());
    EXPECT_FALSE(slot->m_RootOfMouth->ActiveSelf());
}

TEST_F(StoryEpisodeTest, ScreenshotShowsTheFaceChipAndTheOptionBar)
{
    UseBundles();
    Serve("Prologue", "[" + std::string(R"({ "INDEX": 1, "SCRIPT": { "NAME_CODE": 2, "FACE_CHIP": 2, "ENGLISH": "Look at me." } })") + "]");
    Story().EnterStory({});
    PastLogo();
    // Completing the typing and effects first gives the samples a settled picture.
    Story().StoryFinishDirection();
    Frames(2);
    // Character 2's chip of the character art in the box's chip ring: its lamplight-amber rim, and
    // Jiho's chestnut hair above the face (another character's chip has other hair).
    uint32_t chip = storytest::SampleScreen(*m_Renderer, *m_Scene, 110 - 58, 1100);
    EXPECT_NEAR(int((chip >> 16) & 0xFF), 242, 12);
    EXPECT_NEAR(int((chip >> 8) & 0xFF), 165, 12);
    EXPECT_NEAR(int(chip & 0xFF), 65, 12);
    uint32_t hair = storytest::SampleScreen(*m_Renderer, *m_Scene, 110, 1070);
    EXPECT_NEAR(int((hair >> 16) & 0xFF), 132, 16);
    EXPECT_NEAR(int((hair >> 8) & 0xFF), 80, 16);
    EXPECT_NEAR(int(hair & 0xFF), 52, 16);
    // The leave button's white sign at the top left; the auto mark (green) only while auto-play is on.
    uint32_t leave = storytest::SampleScreen(*m_Renderer, *m_Scene, 64, 54);
    EXPECT_GT(int((leave >> 16) & 0xFF), 230);
    EXPECT_GT(int(leave & 0xFF), 230);
    auto autoMark = [&] { return storytest::SampleScreen(*m_Renderer, *m_Scene, 586, 28); };
    EXPECT_LT(int((autoMark() >> 8) & 0xFF), 150);
    GM().GetObject<game::UIStoryOption>()->OnTouchAuto();
    uint32_t on = autoMark();
    EXPECT_GT(int((on >> 8) & 0xFF), 180);
    // The low red tells a green mark from a white one, which would pass the green check alone.
    EXPECT_LT(int((on >> 16) & 0xFF), 140);
}

}

namespace {

TEST_F(StoryEpisodeTest, AnEndingShowsItsItemsThenItsIllustrationAndForgetsTheName)
{
    UseBundles();
    Serve("Ending_Char2", "[" + Line(1, 2, "Stay with me.") + "]");
    User().NAME = "Mina";
    std::vector<std::string> shown;
    m_StoryLinks->m_ShowItemPopup = [&](auto, auto closed) {
        shown.push_back("items");
        closed();
    };
    m_StoryLinks->m_ShowEndingIllust = [&](int32_t character) { shown.push_back("ending " + std::to_string(character)); };
    Story().EnterEnding({}, Story().GetDirectionData(1004));
    PastLogo();
    TapToEnd();
    EXPECT_EQ(shown, (std::vector<std::string> { "items", "ending 2" }));
    EXPECT_TRUE(User().NAME.empty()) << "a new play-through asks for a name again";
    EXPECT_EQ(User().Name(), User().PREV_NAME);
    EXPECT_EQ(m_Lobbies, 0) << "the ending illustration leads on, not the lobby";
}

TEST_F(StoryEpisodeTest, AReplayRecordsNothingAndReturnsToTheDiary)
{
    UseBundles();
    Serve("Main_01", "[" + Line(1, 2, "Again.") + "]");
    int diary = 0;
    m_StoryLinks->m_ShowReplayScreens = [&] { ++diary; };
    Story().EnterReplay(1002, {});
    PastLogo();
    EXPECT_TRUE(Story().IsReplay());
    TapToEnd();
    EXPECT_FALSE(game::DataManager::Instance()->IsClearStory(1002));
    EXPECT_EQ(diary, 1);
    EXPECT_EQ(m_Lobbies, 0);
    EXPECT_FALSE(Story().IsReplay());
}

TEST_F(StoryEpisodeTest, AnEpisodeEndedTwiceRecordsItsClearOnce)
{
    UseBundles();
    Serve("Prologue", "[" + Line(1, 0, "Short.") + "]");
    Story().EnterStory({});
    PastLogo();
    Story().FinishEpisode(game::VNStoryData::kESCAPE::None, false);
    // The second call comes before a single frame has run, while the first ending is still under
    // way. It must add no second clear, scene advance or visit to the lobby.
    Story().FinishEpisode(game::VNStoryData::kESCAPE::None, false);
    Frames(20);
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->STORY.CLEAR.size(), 1u);
    EXPECT_EQ(stored->STORY.SCENE_NUMBER, 1) << "the scene advanced once";
    EXPECT_EQ(m_Lobbies, 1);
}

// The volume is the setting times the seconds left times 0.5, with 2 s at the start. Eight frames
// are 1 s, so one frame is 0.125 s, and the setting of 0.8 has fallen to 0.8 × 1 × 0.5 = 0.4 when
// the second fade begins.
TEST_F(StoryEpisodeTest, FadeCodeLowersTheMusicOverTwoSecondsAndANewFadeStartsFromFullVolume)
{
    game::DataManager::Instance()->SettingData().BGM_VOLUMN = 0.8f;
    auto* sound = game::SoundManager::Instance();
    game::VNSoundData fade;
    // This value in the BGM field asks for a fade instead of naming a piece of music.
    fade.BGM = "1";
    Story().PlayBGM(fade);
    Frames(8);   // 1 s
    EXPECT_NEAR(sound->GetBGMVolume(), 0.8f * 1.f * 0.5f, 1e-4);
    Story().PlayBGM(fade);
    EXPECT_FLOAT_EQ(Story().MusicFade().Remaining(), game::StorySoundFade::kDURATION) << "the first fade finished, the second from the top";
    Frames(4);
    // Four frames are 0.5 s into the second fade: 1.5 s are left, which gives 0.6. A fade
    // continued from the first one's 0.4 would be lower.
    EXPECT_NEAR(sound->GetBGMVolume(), 0.8f * 1.5f * 0.5f, 1e-4);
    // Thirteen frames are 1.625 s, just past the 1.5 s that were left.
    Frames(13);
    EXPECT_FALSE(Story().MusicFade().IsRunning());
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.8f) << "the setting's volume is back";
    game::VNSoundData none;
    Story().PlayBGM(none);
    EXPECT_FALSE(Story().MusicFade().IsRunning()) << "an empty value changes nothing";
}

TEST_F(StoryEpisodeTest, ACutSceneDimsWhatIsBehindItAndATapInAutoPlayDoesNothing)
{
    storytest::WritePng(m_Temp, "Textures/Illust/cut_rain.png", storytest::MakeSurface(720, 1280, 0xFF406080));
    Serve("Prologue", "[" + Line(1, 0, "Rain.", R"("ILLUST": { "IMAGE_NAME": "cut_rain", "TYPE": 1 })") + "," + Line(2, 0, "Dry.") + "]");
    Story().EnterStory({});
    PastLogo();
    Story().StoryFinishDirection();
    Frames(2);
    ASSERT_NE(Story().ShadowCurtain(), nullptr);
    EXPECT_TRUE(Story().ShadowCurtain()->CacheGameObject()->ActiveSelf());
    EXPECT_EQ(Story().ShadowCurtain()->Depth, Story().IllustLayer()->Depth) << "right behind the cut scene";
    auto* slot = m_Scene->FindComponents<game::UIIllustSlot>().front();
    Story().SetAuto(game::kAUTO::Fast);
    const int at = Story().GetCurrentIndex();
    // The handler is called directly, so the result depends on the auto-play state and not on
    // where a pointer lands.
    slot->OnTouchIllust();
    EXPECT_EQ(Story().GetCurrentIndex(), at);
    Story().SetAuto(game::kAUTO::None);
    // One touch is enough to advance, because the typing was already completed above.
    slot->OnTouchIllust();
    Frames(2);
    EXPECT_EQ(Story().GetCurrentIndex(), 2) << "a tap on the illustration advances";
    EXPECT_FALSE(Story().ShadowCurtain()->CacheGameObject()->ActiveSelf()) << "the slot went, and the curtain with it";
}

TEST_F(StoryEpisodeTest, TheSkipButtonComesWithTheSecondPlayThrough)
{
    UseBundles();
    Serve("Prologue", kPrologue);
    for (int round : { 0, 1 }) {
        // The round is set before entering, since the buttons are checked straight after
        // EnterStory with no frame in between.
        User().STORY.ROUND = round;
        Story().EnterStory({});
        auto* option = GM().GetObject<game::UIStoryOption>();
        ASSERT_NE(option, nullptr);
        EXPECT_TRUE(option->m_RootOfEscapeButton->ActiveSelf());
        EXPECT_EQ(option->m_RootOfSkip->ActiveSelf(), round > 0);
        PastLogo();
        // Giving up records no clear, so the second round enters the same prologue from its start.
        Story().FinishEpisode(game::VNStoryData::kESCAPE::None, true);
        Frames(20);
    }
}

// Runs the game's own binary as a separate process, so the command line, the reading of the script
// and the written screenshot are tested together. The fixture class is not used; the script is a
// real file in the build's bundle folder.
TEST(StoryPreview, PlaysOneEpisodeFromTheContentSourcesHeadless)
{
    namespace fs = std::filesystem;
    // The process id keeps the name apart from real episodes and from other runs that use the same
    // build folder.
    const std::string name = "PreviewTest_" + std::to_string(getpid());
    const fs::path script = fs::path(QUILLORY_BUILD_DIR) / "bundles" / "Scripts" / "Story" / (name + ".json");
    fs::create_directories(script.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which closes and flushes the
    // file before the process is started.
    std::ofstream(script) << R"([ { "INDEX": 1, "SCRIPT": { "ENGLISH": "First." } },
        { "INDEX": 2, "SOUND": { "BGM": "bgm_tender", "SFX": "sfx_waves" },
          "SCRIPT": { "NAME_CODE": 2, "FACE_CHIP": 2, "ENGLISH": "Second, with a face chip." } } ])";
    const fs::path dir = fs::path(testing::TempDir()) / ("story-preview-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Sixty frames of 0.033 s are about 2 s of game time. Starting from step 2 means that the
    // chip, music and effect checked below belong to the second step.
    auto result = testsupport::RunProcess({ QUILLORY_BINARY, "--headless", "--fixed-dt", "0.033", "--frames", "60", "--data-dir",
                                              dir.string(), "--screenshot", (dir / "shot.png").string(), "--preview-episode", name,
                                              "--from-step", "2" },
        {}, 60);
    // Removed before the first check, so a failed assertion leaves no test script in the build
    // folder.
    fs::remove(script);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_EQ(result.Output.find("GetStoryData"), std::string::npos) << result.Output;
    EXPECT_EQ(result.Output.find("not found sound"), std::string::npos) << "the step's music and effect are found\n" << result.Output;
    SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr) << result.Output;
    // Converted to a known channel order, so the shifts below find red, green and blue whatever
    // format the PNG was loaded in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    const uint32_t chip = storytest::PixelOf(argb, 110 - 58, 1100);
    EXPECT_NEAR(int((chip >> 16) & 0xFF), 242, 12) << "the second step's face chip (its amber rim) is on screen";
    EXPECT_NEAR(int(chip & 0xFF), 65, 12);
    const uint32_t hair = storytest::PixelOf(argb, 110, 1070);
    EXPECT_NEAR(int((hair >> 8) & 0xFF), 80, 16) << "character 2's chip, read from the resource folder";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
    // An episode that does not exist must end the process with code 1 and a message, not run its
    // frames with nothing to show.
    auto bad = testsupport::RunProcess({ QUILLORY_BINARY, "--headless", "--frames", "5", "--data-dir", dir.string(), "--preview-episode",
                                           "NoSuchEpisode_" + std::to_string(getpid()) },
        {}, 60);
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_NE(bad.Output.find("cannot play the episode"), std::string::npos) << bad.Output;
    fs::remove_all(dir);
}

}

namespace {

// A missing gift row is refused by a false return. For a real one the stored record is compared
// right after entering, before any step is played, so a charge or a start mark written on entry
// would show.
TEST_F(StoryEpisodeTest, AGiftEpisodeChargesNothingAndANullOneIsRefused)
{
    UseBundles();
    EXPECT_FALSE(Story().EnterGiftStory(nullptr));
    Serve("Gift_Char2", "[" + Line(1, 2, "For me?") + "]");
    const std::string before = engine::PreferenceStore::Default()->GetString("UserData");
    ASSERT_TRUE(Story().EnterGiftStory(Story().GetGiftDirectionData(210)));
    EXPECT_EQ(engine::PreferenceStore::Default()->GetString("UserData"), before) << "nothing started in the record";
    PastLogo();
    EXPECT_EQ(Story().GetCurrentIndex(), 1);
    TapToEnd();
    EXPECT_EQ(m_Lobbies, 1);
}

}

namespace {

TEST_F(StoryEpisodeTest, APricedEpisodeIsChargedOnceAndOnlyWhenItsScriptCanBeRead)
{
    UseBundles();
    // The fixture's rows that the gallery names, and one priced episode.
    const std::string episodes = R"([ { "INDEX": 1001, "DIRECTION_FILE": "Prologue", "SCENE_NUMBER": { "CURRENT": 0, "NEXT": 1 }, "TYPE": 0 },
        { "INDEX": 1002, "DIRECTION_FILE": "Main_01", "SCENE_NUMBER": { "CURRENT": 1, "NEXT": 2 }, "TYPE": 1 },
        { "INDEX": 1004, "DIRECTION_FILE": "Ending_Char2", "SCENE_NUMBER": { "CURRENT": 2, "NEXT": 0 }, "TYPE": 4 },
        { "INDEX": 2001, "DIRECTION_FILE": "Paid_01", "SCENE_NUMBER": { "CURRENT": 1, "NEXT": 2 }, "TYPE": 1,
          "PAY": { "NEED_INDEX": 200, "NEED_QTY": 5 } } ])";
    // Both managers are reloaded with the same rows, as in SetUp, so the price is known to each of
    // them.
    game::TableManager::Instance()->LoadDefaultBundles(datatest::FixtureTables({ { game::kTABLE::DIRECTION_SEQ, episodes } }));
    game::ServerTableManager::Instance()->LoadServerTables(datatest::FixtureTables({ { game::kTABLE::DIRECTION_SEQ, episodes } }));
    auto* data = game::DataManager::Instance();
    // Adds the difference, so the player holds exactly 12 whatever the fixture's record starts
    // with.
    ASSERT_TRUE(data->AddItem(200, 12 - data->GetItemQty(200)));
    int entered = 0;
    // Paid_01 has not been served yet, so this entry fails on the script and has to leave all 12
    // in place.
    Story().EnterReplay(2001, [&] { ++entered; });
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(data->GetItemQty(200), 12) << "no script, no charge";
    Serve("Paid_01", "[" + Line(1, 2, "Worth it.") + "]");
    // The first run pays 5 of the 12 and leaves 7; the second finds the purchase and pays nothing.
    // Charging on each entry would leave 2.
    for (int run = 0; run < 2; ++run) {
        Story().EnterReplay(2001, [&] { ++entered; });
        PastLogo();
        TapToEnd();
    }
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(data->GetItemQty(200), 7) << "bought once, then kept";
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->STORY.PURCHASE_STORY.size(), 1u) << "the purchase is saved";
}

}
