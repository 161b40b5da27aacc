#pragma once
// A scene for the choice screens: the game's popup and toast pools, a signed-in player record in a
// preference store of the test's own, the tables of tests/data/fixtures with the test's choice table,
// a few bundle texts, a music channel on the dummy audio driver, and the real story manager playing a
// fixture episode through recording story layers and the game's choice screen. The answer slots are
// the game's slot template with a slot class that takes its text from the fixture's steps (the story
// manager's own text lookup belongs to the story screens).
#include "../data/DataFixture.h"
#include "../engine/audio/AudioTestSupport.h"
#include "../shell/popup_fixture.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UIEventSystem.h"
#include "services/PublisherSdk.h"
#include "shell/PreferenceManager.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include "story/UISelect.h"
#include "story_engine/VNScriptReader.h"
#include "tests/story_engine/support/PlayerTestSupport.h"
#include <fstream>
#include <map>

namespace choicetest {

/// The fixture's step lines by INDEX, for the slot below.
inline std::map<int, std::string> g_Lines;

/// The game's answer slot with the answer's text taken from the fixture episode.
class LineSelectSlot : public game::UISelectSlot {
    QUILL_CLASS(LineSelectSlot, game::UISelectSlot)
public:
    void UpdateUI(const game::VNSelectData& data) override { UpdateSpecialUI(data, g_Lines[data.BUTTON_INDEX], {}); }
};

/// Bundle texts the screens show (English only).
inline const char* kBundleTexts = R"([
  {"INDEX": 200, "SCRIPT": {"ENGLISH": "Gems"}}, {"INDEX": 201, "SCRIPT": {"ENGLISH": "Hints"}},
  {"INDEX": 210, "SCRIPT": {"ENGLISH": "Lamp Oil"}},
  {"INDEX": 1028, "SCRIPT": {"ENGLISH": "Watch and get {0}"}}, {"INDEX": 1080, "SCRIPT": {"ENGLISH": "Episode {0} cleared!"}},
  {"INDEX": 1083, "SCRIPT": {"ENGLISH": "Get {0}"}}, {"INDEX": 1210, "SCRIPT": {"ENGLISH": "{0} x{1}"}},
  {"INDEX": 1515, "SCRIPT": {"ENGLISH": "Owned"}}, {"INDEX": 1516, "SCRIPT": {"ENGLISH": "Not owned"}},
  {"INDEX": 1517, "SCRIPT": {"ENGLISH": "This answer opens an illustration"}}, {"INDEX": 1518, "SCRIPT": {"ENGLISH": "Use it"}},
  {"INDEX": 5008, "SCRIPT": {"ENGLISH": "Not enough gems"}}, {"INDEX": 5009, "SCRIPT": {"ENGLISH": "Not enough hints"}},
  {"INDEX": 7527, "SCRIPT": {"ENGLISH": "Use letters and digits only"}}
])";

class ChoiceTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        UseScreen(720, 1280);
        m_UIRoot->GetComponentInChildren<engine::Camera>()->GetNode()->AddComponent<engine::UIEventSystem>();
        m_Clock.emplace();
        engine::Clock::Pin(datatest::kFixtureNow);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "data" / "preferences.db"));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);
        playertest::g_Log.clear();
        game::VNScriptData::SetScriptLanguage("ENGLISH");
        ASSERT_TRUE(game::TextManager::Instance().LoadBundleTextFile(kBundleTexts));
        StartAudio();
    }
    void TearDown() override
    {
        game::PublisherSdk::SetOutcome(std::nullopt);
        game::UIBaseVNLayer::OnFinishDirectionEvent.Clear();
        PopupTest::TearDown();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        m_Clock.reset();
        engine::AudioSystem::Close();
    }

    /// The tables with `selectTable` as the choice table of the rules, then sign-in with `gems` gems.
    void SignIn(const std::string& selectTable, int32_t gems, int32_t hints = 0)
    {
        auto tables = datatest::FixtureTables({ { game::kTABLE::SELECT, selectTable } });
        game::TableManager::Instance()->LoadDefaultBundles(tables);
        game::ServerTableManager::Instance()->LoadServerTables(tables);
        Data().SetServerData();
        Data().SetUserDataLocal();
        Data().UserData()->ITEM = { { .ITEM_CODE = 200, .QTY = gems }, { .ITEM_CODE = 201, .QTY = hints } };
        ASSERT_TRUE(Data().SaveUserData());
    }

    /// Reads the episode and the choice table, opens the recording story layers and the game's choice
    /// screen through the story manager, and hands the episode over.
    void Load(const std::string& episode, const std::string& table)
    {
        auto steps = game::VNScriptReader::ReadEpisode(episode, "choice test episode");
        auto rows = game::VNScriptReader::ReadSelectTable(table, "choice test table");
        ASSERT_TRUE(steps && rows);
        g_Lines.clear();
        for (const auto& step : *steps)
            g_Lines[step.INDEX] = step.SCRIPT.Script();
        m_Steps = std::make_shared<std::vector<game::VNStoryData>>(std::move(*steps));
        m_Table = std::make_shared<std::vector<game::VNSelectData>>(std::move(*rows));
        for (const char* name : { "RecBackground", "RecCharacter", "RecIllust", "RecScreenEffect", "RecScript" })
            WriteLayer(std::string("Prefabs/Test/") + name, name, 10);
        auto& story = Story();
        story.OnBackgroundEvent<playertest::RecBackground>("Prefabs/Test/RecBackground");
        story.OnScreenEffectEvent<playertest::RecScreenEffect>("Prefabs/Test/RecScreenEffect");
        story.OnCharacterEvent<playertest::RecCharacter>("Prefabs/Test/RecCharacter");
        story.OnIllustEvent<playertest::RecIllust>("Prefabs/Test/RecIllust");
        story.OnScriptEvent<playertest::RecScript>("Prefabs/Test/RecScript");
        // The game's slot template with the fixture's slot class.
        std::ifstream in(std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources/Prefabs/UI/Story/UISelectSlot.json");
        std::string slot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = R"("class": "UISelectSlot")";
        ASSERT_NE(slot.find(from), std::string::npos);
        slot.replace(slot.find(from), from.size(), R"("class": "LineSelectSlot")");
        WriteFile("Prefabs/Test/LineSelectSlot.json", slot);
        Pools().Create<game::UIBaseSelectSlot>("Prefabs/Test/LineSelectSlot", 3);
        story.SetEpisodeData(m_Steps);
        story.OnSelectEvent<game::UISelect>(game::Constants::kPREFAB_UI_STORY_SELECT, m_Table);
        m_Select = GM().GetObject<game::UISelect>();
        ASSERT_TRUE(m_Select);
    }

    /// Plays from step `index` (the scene rebuilt from the earlier steps) and runs a few frames.
    void PlayFrom(int index)
    {
        Story().PlayFollowing(index, nullptr, game::StoryManager::kSCRIPT_TYPE::Script);
        Frames(3);
    }
    void Frames(int n, float dt = 1.f / 30.f)
    {
        for (int i = 0; i < n; ++i)
            Step(dt);
    }
    /// Frames until `done` holds (at most ten seconds of frames).
    template<class F> void FramesUntil(F done)
    {
        for (int i = 0; i < 300 && !done(); ++i)
            Step(1.f / 30.f);
    }
    /// The answer on screen for SELECT_INDEX `index`; null when it is not offered.
    game::UISelectSlot* Answer(int32_t index) const
    {
        for (const auto& slot : m_Select->Slots())
            if (slot && slot->GetData().SELECT_INDEX == index)
                return dynamic_cast<game::UISelectSlot*>(slot.Get());
        return nullptr;
    }
    /// The SELECT_INDEX values on screen, in order.
    std::vector<int32_t> Offered() const
    {
        std::vector<int32_t> out;
        for (const auto& slot : m_Select->Slots())
            out.push_back(slot->GetData().SELECT_INDEX);
        return out;
    }
    /// The lines the dialogue was given since the log was last cleared.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (const auto& entry : playertest::g_Log)
            if (entry.starts_with("Line "))
                out.push_back(entry.substr(5));
        return out;
    }
    /// Screen pixel of a node's world position (the 720 × 1280 layout: origin at the centre, y up).
    static engine::Vec2 ScreenOf(const engine::Node* node)
    {
        engine::Vec3 p = node->WorldPosition();
        return { 360 + p.x, 640 - p.y };
    }
    void TapAt(engine::Vec2 at)
    {
        Step(1.f / 60.f, [&] { engine::Input::FeedPointerDown(at); });
        Step(1.f / 60.f, [&] { engine::Input::FeedPointerUp(at); });
    }

    int32_t Gems() { return Data().GetItemQty(200); }
    std::optional<game::UserData> Saved() { return datatest::StoredRecord(); }
    game::DataManager& Data() { return *game::DataManager::Instance(); }
    game::StoryManager& Story() { return *game::StoryManager::Instance(); }
    engine::AudioSource& Music() { return *m_Music; }

    game::VNStoryList m_Steps;
    game::VNSelectList m_Table;
    game::UISelect* m_Select { nullptr };

private:
    /// The music channel with a long tone playing, as the story's music would be.
    void StartAudio()
    {
        audio_test::UseDummyDriver();
        ASSERT_TRUE(engine::AudioSystem::Open());
        engine::Node* channel = m_Scene->CreateRoot("AudioSourceForBGM");
        channel->SetTag("AudioSourceForBGM");
        m_Music = channel->AddComponent<engine::AudioSource>();
        game::SoundManager::Instance()->SetAudioSourceForBGMTag(game::kTAG::AudioSourceForBGM);
        std::filesystem::create_directories(m_Temp / "Sounds/BGM");
        audio_test::WriteFile(m_Temp / "Sounds/BGM/theme.wav", audio_test::WavBytes(audio_test::Tone(30, 330)));
        game::SoundManager::Instance()->PlayBGM("theme");
    }

    std::optional<testsupport::PinnedClock> m_Clock;
    engine::AudioSource* m_Music { nullptr };
};

}
