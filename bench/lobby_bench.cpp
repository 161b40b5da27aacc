// The lobby on its real templates and the shipped tables, drawn off-screen at 720 × 1280 in SDL
// software rendering: pushing the lobby (with its top bar and navigation bar) to its first drawn
// frame, median budget 30 ms; one frame of the strip while it slides between pages, median budget 8 ms.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIRoot.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UITopBar.h"
#include "server/NetworkManager.h"
#include "shell/BundleSource.h"
#include "shell/GameManager.h"
#include "shell/Installed.h"
#include "shell/PoolManager.h"
#include "shell/PreferenceManager.h"
#include "shell/ResourceManager.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// The build's unpacked bundle folders as the loaded bundles, while it lives.
class BuiltBundleFolders : public game::BundleSource {
public:
    std::optional<std::string> ReadBundleAsset(std::string_view bundle, std::string_view asset) override
    {
        return engine::ReadWholeFile(fs::path(QUILLORY_BUILD_DIR) / "bundles" / std::string(bundle) / std::string(asset));
    }

private:
    game::Installed<game::BundleSource>::Scope m_Installed { *this };
};

/// A lobby scene like the game's after the title: tables, texts, a returning reader, the screen fit.
class LobbyScene {
public:
    LobbyScene()
    {
        m_Temp = fs::temp_directory_path() / ("lobby_bench_" + std::to_string(getpid()));
        fs::create_directories(m_Temp);
        std::ofstream(m_Temp / "AssetBundleSetting.json") << R"({ "m_BundleType": "Server", "m_SheetType": "None", "m_BundleResourcePath": "" })";
        engine::ResourceFolder::SetRoots({ m_Temp, fs::path(QUILLORY_BUILD_DIR) / "resources", fs::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "prefs.db"));
        engine::AppOptions options;
        options.Language = "English";
        options.ScreenWidth = 720;
        options.ScreenHeight = 1280;
        engine::AppOptions::SetCurrent(options);
        engine::Time::Reset();
        engine::Input::Reset();
        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
        m_Renderer = engine::Renderer::CreateOffscreen(720, 1280);
        m_Renderer->MakeCurrent();
        engine::Node* root = m_Scene->CreateRoot("UI Root");
        root->SetTag("UIRoot");
        root->AddComponent<engine::UIRoot>()->Apply();
        root->AddChild("UICamera")->AddComponent<engine::Camera>();
        game::GameManager::Instance()->Initialization(game::kTAG::UIRoot, 720, 1280, game::GameManager::kORIENTATION::Portrait);

        const fs::path scripts = fs::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts";
        auto tables = [scripts](game::kTABLE t) { return engine::ReadWholeFile(scripts / (std::string(engine::EnumName(t)) + ".json")); };
        game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        game::TextManager::Instance().LoadBundleTextFile(engine::ReadWholeFile(scripts / "STRING_SERVER.json").value_or("[]"));
        game::TableManager::Instance()->LoadDefaultBundles(tables);
        game::ServerTableManager::Instance()->LoadServerTables(tables);
        auto* data = game::DataManager::Instance();
        data->SetServerData();
        data->SetUserDataLocal();
        data->UserData()->TUTORIAL = 1;
        data->UserData()->STORY.SCENE_NUMBER = 1;
        data->UserData()->STORY.CLEAR.push_back({ 20003, 0, 0, {} });
        data->UserData()->ATTENDANCE.DT = game::NetworkManager::GetCurrentTime();
        // The event popups belong to the first show of a run, not to the lobby measured here.
        game::UICurrencySalePopUp::kIS_SHOW = true;
        game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
        game::PoolManager::Instance()->Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);
    }
    ~LobbyScene()
    {
        engine::Scene::SetCurrent(nullptr);
        m_Scene.reset();
        m_Renderer.reset();
        engine::PreferenceStore::SetDefault(nullptr);
        std::error_code ignored;
        fs::remove_all(m_Temp, ignored);
    }
    void Frame()
    {
        engine::Input::BeginFrame();
        engine::Time::BeginFrame(1.f / 60.f);
        m_Scene->Frame();
        m_Renderer->DrawScene(*m_Scene, true);
    }
    game::UILobby* Push() { return game::GameManager::Instance()->Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY); }
    void PopAll()
    {
        auto* gm = game::GameManager::Instance();
        gm->Pop<game::UILobby>();
        gm->Pop<game::UILobbyNav>();
        gm->Pop<game::UITopBar>();
        m_Scene->Frame();
    }

private:
    BuiltBundleFolders m_Bundles;
    fs::path m_Temp;
    std::unique_ptr<engine::Scene> m_Scene;
    std::unique_ptr<engine::Renderer> m_Renderer;
};

void BM_LobbyPushToFirstFrame(benchmark::State& state)
{
    LobbyScene scene;
    scene.Push();   // templates and pictures read once, as after the title screen's loading
    scene.Frame();
    scene.PopAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Push());
        scene.Frame();
        // Closing the lobby is not part of the measured opening, so the clock is stopped for it.
        state.PauseTiming();
        scene.PopAll();
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 30;
}
BENCHMARK(BM_LobbyPushToFirstFrame)->Name("BM_LobbyPushToFirstFrame/median budget 30 ms")->Unit(benchmark::kMillisecond);

void BM_LobbyStripSlideFrame(benchmark::State& state)
{
    LobbyScene scene;
    scene.Push();
    scene.Frame();
    // The bar was opened by the lobby's own push, so it is fetched from the manager and is only
    // there after Push().
    auto* nav = game::GameManager::Instance()->GetObject<game::UILobbyNav>();
    // Starts at 0 so that the very first measured frame already begins a slide; the next page
    // changes come at frames 15, 30 and so on.
    int frame = 0;
    for (auto _ : state) {
        // A new page every 15 frames (the move takes 0.25 s), so every measured frame slides.
        if (frame++ % 15 == 0)
            nav->ShowState(nav->STATE() == game::lobby::kPAGE::Lobby ? game::lobby::kPAGE::Room : game::lobby::kPAGE::Lobby);
        scene.Frame();
    }
    state.counters["budget_ms"] = 8;
}
BENCHMARK(BM_LobbyStripSlideFrame)->Name("BM_LobbyStripSlideFrame/median budget 8 ms")->Unit(benchmark::kMillisecond);

}
