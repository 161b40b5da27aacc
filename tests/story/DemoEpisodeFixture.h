#pragma once
// The demo content played as the game plays it: a 720 × 1280 off-screen scene (or the size a derived
// fixture sets) with the UI and story cameras and the UI event system, bundle mode with the packed
// bundles of the build
// (build/packaged/Android, read through the game's bundle provider with the shipped bundle setting),
// the tables and texts those bundles carry, a preference store of the test's own, the music and effect
// channels on the dummy audio driver, the game's story and choice screens with the screens an
// episode's flow opens, and a fixed frame time. Input goes through the engine's input scripts ("tap
// 360 640", "tap @UI Root/UISelect/Answer2"), so every touch takes the path a finger's would.
#include "../data/DataFixture.h"
#include "../engine/audio/AudioTestSupport.h"
#include "StoryTestLinks.h"
#include "app/GameAssembly.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/App.h"
#include "engine/platform/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIEventSystem.h"
#include "shell/PopupManager.h"
#include "shell/PreferenceManager.h"
#include "shell/ResourceManager.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include "story/UILog.h"
#include "story/UISelect.h"
#include "story/UIStoryOption.h"
#include "support/PackedBundles.h"
#include "support/PinnedClock.h"
#include "support/RecordedSounds.h"
#include "support/TestBundleSource.h"
#include "tests/story_engine/support/StoryLayerTestSupport.h"
#include "text/TextManager.h"
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace demotest {

namespace fs = std::filesystem;

using testsupport::ReadPackedBundle;

/// The demo content's row of the episode table that plays `file`; null when there is none.
inline const game::DirectionData* EpisodeRow(std::string_view file)
{
    for (const auto& row : game::TableManager::Instance()->GetDirectionData())
        if (row.DIRECTION_FILE == file)
            return &row;
    return nullptr;
}

class DemoEpisodeTest : public storytest::StoryLayerTest {
protected:
    /// One frame of the fixed frame time (exact in binary, so timers land on frames).
    static constexpr float kFrame = 0.0625f;

    void SetUp() override
    {
        StoryLayerTest::SetUp();
        // The start scene's UI layer: what opens under the root is drawn and touched by the UI camera.
        m_UIRoot->SetLayer(5, true);
        m_Camera->SetLayer(8, true);
        engine::ResourceFolder::SetRoots({ m_Temp, fs::path(QUILLORY_BUILD_DIR) / "resources", fs::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
        m_UIRoot->GetComponentInChildren<engine::Camera>()->GetNode()->AddComponent<engine::UIEventSystem>();
        m_Clock.emplace();
        engine::Clock::SetTimeZone("UTC");
        engine::Clock::Pin(datatest::kFixtureNow);
        engine::Random::Seed(20240310);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "store" / "preferences.db"));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);

        engine::AppOptions options;
        options.Language = "English";
        engine::AppOptions::SetCurrent(options);
        game::VNScriptData::SetScriptLanguage("ENGLISH");
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));

        // Bundle mode with the packed bundles, read by the shipped bundle setting's paths.
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::AseetBundle;
        m_BundleSource.emplace(ReadPackedBundle);
        game::TableManager::Instance()->LoadDefaultBundles();
        game::ServerTableManager::Instance()->LoadServerTables();
        game::TextManager::Instance().LoadBundleTextFile(game::kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
        ASSERT_FALSE(game::TableManager::Instance()->GetDirectionData().empty()) << "the packed scripts bundle gave no episode table";
        Data().SetServerData();
        Data().SetUserDataLocal();

        // The game's own screens answer the story's calls; its interface sounds are recorded.
        m_Assembly = std::make_unique<game::GameAssembly>();
        m_RecordedSounds.emplace(m_Sounds);
        game::UIToast::m_Depth = game::UIToast::m_Count = game::UIToast::m_DisposeCount = 0;
        game::PoolManager::Instance()->Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);
        game::PoolManager::Instance()->Create<game::UIPopUp>(game::Constants::kPREFAB_UI_POPUP, 1);
        OpenAudio();

        // The lobby is another screen's: the end of an episode is counted where it would show.
        m_StoryLinks.emplace();
        m_StoryLinks->m_ShowLobby = [this] { ++m_Lobbies; };
        Story().LoadDefaultResources();
    }
    void TearDown() override
    {
        m_StoryLinks.reset();
        m_RecordedSounds.reset();
        m_Assembly.reset();
        m_BundleSource.reset();
        StoryLayerTest::TearDown();
        game::TextManager::DisposeObject();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        m_Clock.reset();
        engine::AudioSystem::Close();
    }

    /// A named reader at the episode's place in the story: its scene, the favour its conditions ask
    /// for, gems for any price, and the gift that has an episode.
    void SetUpReader(const game::DirectionData& episode, int32_t gems = 100)
    {
        game::UserData& user = *Data().UserData();
        user.NAME = "Mina";
        user.TUTORIAL = 1;
        user.STORY.SCENE_NUMBER = episode.SCENE_NUMBER.CURRENT;
        user.STORY.FAVOR.clear();
        for (const auto& condition : episode.IF)
            if (condition.NEED_TYPE == game::IfData::kTYPE::Favor)
                user.STORY.FAVOR.push_back({ condition.NEED_INDEX, condition.NEED_QTY });
        user.ITEM = { { .ITEM_CODE = game::Constants::kITEM_CASH, .QTY = gems }, { .ITEM_CODE = 211, .QTY = 1 } };
        ASSERT_TRUE(Data().SaveUserData());
    }

    /// Enters `episode` the way the game does for its type: the lobby's story button (the next
    /// direction), the ending screen, the gift, or the special selector's "go together".
    void Enter(const game::DirectionData& episode)
    {
        using kTYPE = game::DirectionData::kTYPE;
        switch (episode.TYPE) {
        case kTYPE::Ending:
        case kTYPE::Hidden:
            Story().EnterEnding({}, &episode);
            break;
        case kTYPE::Gift:
            ASSERT_TRUE(Story().EnterGiftStory(Story().GetGiftDirectionData(episode.PAY.NEED_INDEX)));
            break;
        case kTYPE::Special:
            Data().ReqStartStory(episode.INDEX, [this, index = episode.INDEX] { Story().EnterStory(index, {}); });
            break;
        default: {
            const game::DirectionData* next = Story().GetNextDirectionData();
            ASSERT_TRUE(next);
            ASSERT_EQ(next->INDEX, episode.INDEX) << "the reader set up for " << episode.DIRECTION_FILE << " would play " << next->DIRECTION_FILE;
            Story().EnterStory({});
            break;
        }
        }
        Frames(1);
    }

    /// Plays the input script `text` to its end, one command per frame of kFrame; its errors (a node
    /// path that is not on screen) fail the test.
    void Input(const std::string& text)
    {
        std::string error;
        auto commands = engine::ParseInputScript(text, "demo episode", error);
        ASSERT_TRUE(commands) << error;
        engine::InputScriptPlayer player(std::move(*commands), [this](const std::string& path) { return engine::App::LocateNode(*m_Scene, path, m_Renderer->Width(), m_Renderer->Height()); }, {});
        for (int guard = 0; guard < 1000; ++guard) {
            bool more = true;
            Step(kFrame, [&] { more = player.Step(kFrame); });
            if (!more)
                break;
        }
        EXPECT_EQ(player.Errors(), 0) << text;
    }
    void TapScreen() { Input("tap 360 640"); }
    void TapNode(const engine::Node& node) { Input("tap @" + node.Path()); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Step(kFrame);
    }

    /// The choice on screen, or null.
    game::UISelect* OpenChoice() const
    {
        auto* select = GM().GetObject<game::UISelect>();
        return select && select->GetNode()->ActiveInHierarchy() && !select->Slots().empty() ? select : nullptr;
    }
    /// The choice group of the step being played (0 for a step without a choice).
    int32_t CurrentGroup()
    {
        const game::VNStoryData* step = Story().GetCurrentStoryDataAt(Story().GetCurrentIndex());
        return step ? step->SELECT.GROUP_CODE : 0;
    }
    /// The steps whose lines reached the log, in order.
    static std::vector<int> StepsRead()
    {
        std::vector<int> out;
        for (const auto& [index, line] : game::UILog::Lines())
            out.push_back(index);
        return out;
    }
    bool MusicPlaying() const { return m_Music && m_Music->IsPlaying() && !m_Music->IsPaused(); }

    game::DataManager& Data() { return *game::DataManager::Instance(); }
    game::StoryManager& Story() { return *game::StoryManager::Instance(); }
    game::GameManager& GM() const { return *game::GameManager::Instance(); }
    int32_t Gems() { return Data().GetItemQty(game::Constants::kITEM_CASH); }

    std::optional<testsupport::PinnedClock> m_Clock;
    std::vector<std::string> m_Sounds;
    int m_Lobbies { 0 };
    std::unique_ptr<game::GameAssembly> m_Assembly;
    std::optional<testsupport::RecordedSounds> m_RecordedSounds;
    std::optional<testsupport::TestBundleSource> m_BundleSource;
    std::optional<storytest::StoryTestLinks> m_StoryLinks;

private:
    /// The music, effect and story effect channels of the start scene, on the dummy driver.
    void OpenAudio()
    {
        audio_test::UseDummyDriver();
        ASSERT_TRUE(engine::AudioSystem::Open());
        for (game::kTAG tag : { game::kTAG::AudioSourceForBGM, game::kTAG::AudioSourceForEffect, game::kTAG::AudioSourceForStoryEffect }) {
            engine::Node* channel = m_Scene->CreateRoot(std::string(engine::EnumName(tag)));
            channel->SetTag(std::string(engine::EnumName(tag)));
            auto* source = channel->AddComponent<engine::AudioSource>();
            if (tag == game::kTAG::AudioSourceForBGM) {
                source->SetLoop(true);
                m_Music = source;
            }
        }
        auto* sound = game::SoundManager::Instance();
        sound->SetAudioSourceForBGMTag(game::kTAG::AudioSourceForBGM);
        sound->SetAudioSourceForEffectTag(game::kTAG::AudioSourceForEffect);
        sound->SetAudioSourceForStoryEffectTag(game::kTAG::AudioSourceForStoryEffect);
        sound->SetBGMRootPath(game::SoundManager::kBGM_ROOT_PATH);
        sound->SetEffectRootPath(game::SoundManager::kSFX_ROOT_PATH);
    }

    engine::AudioSource* m_Music { nullptr };
};

}
