#include "data/DataManager.h"
#include "data/GameTables.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIRoot.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PreferenceManager.h"
#include "story/StoryManager.h"
#include "story/UIStoryLogo.h"
#include "story/UIStoryOption.h"
#include "text/TextManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

// The story manager on a 720 × 1280 screen in software rendering, with the game's story screens and
// templates: entering an episode (its 300-step script read from the resource folder, the option bar
// and the logo pushed, the first step shown and drawn; the logo's own animation time left out), and a
// touch to the next step (the frames of the press and the release, without drawing).

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr int32_t kEpisode = 1001;   // the first prologue of the fixture tables ("Prologue")

std::string Script(int steps)
{
    std::string json = "[";
    for (int i = 1; i <= steps; ++i)
        json += fmt::format(R"({}{{ "INDEX": {}, "SCRIPT": {{ "NAME_CODE": {}, "FACE_CHIP": {}, "ENGLISH": "Line {} of the episode, long enough to wrap once in the box as most lines do." }}, "SOUND": {{ "BGM": "{}" }} }})",
            i == 1 ? "" : ",", i, i % 3 == 0 ? 0 : 2, i % 2 == 0 ? 2 : 0, i, i % 50 == 1 ? "1" : "");
    return json + "]";
}

/// A scene with the layer stack, the UI and story cameras, a temporary resource folder and store,
/// the fixture tables and a signed-in record, shared by both benchmarks.
class StoryStage {
public:
    StoryStage()
    {
        m_Temp = fs::temp_directory_path() / fmt::format("quillory-story-manager-bench-{}", getpid());
        fs::remove_all(m_Temp);
        fs::create_directories(m_Temp / "Scripts" / "Story");
        std::ofstream(m_Temp / "Scripts" / "Story" / "Prologue.json") << Script(300);
        std::ofstream(m_Temp / "Scripts" / "SELECT.json") << "[]";
        auto roots = engine::ResourceFolder::Roots();
        roots.insert(roots.begin(), m_Temp);
        engine::ResourceFolder::SetRoots(roots);
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "data" / "preferences.db"));
        game::PreferenceManager::Instance()->SetStore(nullptr);

        engine::Input::Reset();
        engine::Input::FeedFocus(true);
        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
        m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
        m_Renderer->MakeCurrent();
        engine::Node* ui = m_Scene->CreateRoot("UI Root");
        ui->SetTag("UIRoot");
        ui->AddComponent<engine::UIRoot>()->Apply();
        auto* uiCamera = ui->AddChild("UICamera")->AddComponent<engine::Camera>();
        uiCamera->SetCullingMask(1u << 5);
        uiCamera->SetDepth(1);
        uiCamera->SetClear(false);
        engine::Node* main = ui->AddChild("Main Camera");
        main->SetTag("MainCamera");
        main->SetLayer(8);
        auto* story = main->AddComponent<engine::Camera>();
        story->SetCullingMask(1u << 8);
        story->SetClear(true, { 0, 0, 0, 1 });
        game::GameManager::Instance()->Initialization(game::kTAG::UIRoot, 720, 1280, game::GameManager::kORIENTATION::Portrait);
        game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
        game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        auto tables = [](game::kTABLE table) {
            return engine::ReadWholeFile(fs::path(QUILLORY_SOURCE_DIR) / "tests" / "data" / "fixtures" / (std::string(engine::EnumName(table)) + ".json"));
        };
        game::TableManager::Instance()->LoadDefaultBundles(tables);
        game::ServerTableManager::Instance()->LoadServerTables(tables);
        game::DataManager::Instance()->SetServerData();
        game::DataManager::Instance()->SetUserDataLocal();
        Story().LoadDefaultResources(game::StoryManager::kCHOICE_LAYER::Left);
    }
    ~StoryStage()
    {
        engine::Scene::SetCurrent(nullptr);
        m_Scene.reset();
        m_Renderer.reset();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        fs::remove_all(m_Temp);
    }

    static game::StoryManager& Story() { return *game::StoryManager::Instance(); }
    void Frame(const std::function<void()>& feed = {})
    {
        engine::Input::BeginFrame();
        if (feed)
            feed();
        engine::Time::BeginFrame(kFrame);
        m_Scene->Frame();
    }
    /// Entered up to the first step on screen; the logo's animation is ended at once.
    void Enter()
    {
        Story().EnterStory(kEpisode, {});
        if (auto* logo = game::GameManager::Instance()->GetObject<game::UIStoryLogo>())
            logo->EndAnimationEvent();
        Frame();
        m_Renderer->DrawScene(*m_Scene, true);
    }
    /// Back out of the episode without the fade, as if it had never been entered.
    void Leave()
    {
        Story().DisposeState();
        Story().Hide();
        auto* gm = game::GameManager::Instance();
        gm->Pop<game::UIStoryOption>();
        gm->Pop<game::UIStoryLogo>();
        Frame();
    }

    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::Scene> m_Scene;
    fs::path m_Temp;
};

void BM_EnterEpisode(benchmark::State& state)
{
    StoryStage stage;
    for (auto _ : state) {
        stage.Enter();
        benchmark::DoNotOptimize(StoryStage::Story().GetCurrentIndex());
        state.PauseTiming();
        if (StoryStage::Story().GetCurrentIndex() != 1) {
            state.SkipWithError("the first step is not shown");
            break;
        }
        stage.Leave();
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 50;
}
BENCHMARK(BM_EnterEpisode)->Name("BM_EnterEpisode/median budget 50 ms")->Unit(benchmark::kMillisecond);

void BM_TouchToNextStep(benchmark::State& state)
{
    StoryStage stage;
    auto enter = [&] {
        stage.Enter();
        // The card closes itself a moment after its end; touches reach the story once it has gone.
        for (int i = 0; i < 10; ++i)
            stage.Frame();
    };
    enter();
    auto& story = StoryStage::Story();
    for (auto _ : state) {
        state.PauseTiming();
        if (story.GetCurrentIndex() >= 299) {
            stage.Leave();
            enter();
        }
        // Typing done, so the touch advances rather than completes.
        story.StoryFinishDirection();
        stage.Frame();
        const int before = story.GetCurrentIndex();
        state.ResumeTiming();
        stage.Frame([] { engine::Input::FeedPointerDown({ 360, 700 }); });
        stage.Frame([] { engine::Input::FeedPointerUp({ 360, 700 }); });
        state.PauseTiming();
        if (story.GetCurrentIndex() != before + 1) {
            state.SkipWithError("the touch did not advance");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 2;
}
BENCHMARK(BM_TouchToNextStep)->Name("BM_TouchToNextStep/median budget 2 ms")->Unit(benchmark::kMillisecond);

}
