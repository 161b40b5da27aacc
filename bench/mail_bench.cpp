// Opening the mail box with 100 mails up to its first drawn frame (median budget 30 ms): the template,
// the rows taken from their pool and filled from the record, and one frame drawn by SDL's software
// renderer at 720 × 1280. The record lives in a preference store of the benchmark's own.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Clock.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIMail.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include "shell/PreferenceManager.h"
#include "shell/UIToast.h"
#include "text/TextManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_OpenMailBoxWith100Mails(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("quillory_mailbench_" + std::to_string(getpid()));
    // Removes a leftover folder, so that the record always starts without mails from an earlier
    // run.
    std::filesystem::remove_all(folder);
    // Kept so that the process-wide roots can be put back at the end for whatever benchmark runs
    // next.
    const auto oldRoots = engine::ResourceFolder::Roots();
    engine::ResourceFolder::SetRoots({ std::filesystem::path(QUILLORY_BUILD_DIR) / "resources",
        std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
    engine::AppOptions options;
    options.ScreenWidth = 720;
    options.ScreenHeight = 1280;
    options.Language = "English";
    engine::AppOptions::SetCurrent(options);
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(folder / "preferences.db"));
    game::PreferenceManager::Instance()->SetStore(nullptr);
    engine::Time::Reset();
    {
        // Held by pointer so that it can be destroyed explicitly at the end of the block. The
        // renderer is declared later and would otherwise be destroyed first.
        auto scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
        engine::Node* uiRoot = scene->CreateRoot("UI Root");
        uiRoot->SetTag("UIRoot");
        auto& gm = *game::GameManager::Instance();
        gm.Initialization(game::kTAG::UIRoot, 720, 1280, game::GameManager::kORIENTATION::Portrait);
        auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
        renderer->MakeCurrent();
        uiRoot->AddComponent<engine::UIRoot>()->Apply();
        uiRoot->AddChild("UICamera")->AddComponent<engine::Camera>()->SetClear(true, { 0.4f, 0.5f, 0.7f, 1 });
        game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
        // The pool manager must have its root, set in the line above, before the toast is created.
        game::PoolManager::Instance()->Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);
        game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        auto& data = *game::DataManager::Instance();
        data.SetServerData();
        data.SetUserDataLocal();
        // The mails are added to the record in memory before the timed loop, so filling it is not
        // measured. MAIL_ID runs from 1 to 100 without duplicates.
        for (int i = 1; i <= 100; ++i) {
            game::MailData mail;
            mail.MAIL_ID = i;
            mail.REWARD = { { 200, 10 } };
            // Every third mail gets a non-zero OBTAIN_DT: 3, 6 and so on up to 99, which makes 33
            // with the stamp and 67 without, so the list holds both kinds of row.
            mail.OBTAIN_DT = i % 3 == 0 ? 1 : 0;
            mail.LOCALIZATION = { { "English", "A letter for you #" + std::to_string(i),
                "Thank you for playing! Here is a small gift for your next stories.", "" } };
            data.UserData()->MAIL.push_back(std::move(mail));
        }
        for (auto _ : state) {
            // The timed part runs from here through the push, one scene step and one drawn frame.
            game::UIMail* box = gm.Push<game::UIMail>(game::Constants::kPREFAB_UI_MAIL);
            engine::Time::BeginFrame(1.f / 60.f);
            scene->Frame();
            renderer->DrawScene(*scene, true);
            benchmark::DoNotOptimize(box);
            state.PauseTiming();
            gm.Pop<game::UIMail>();
            // The closed box leaves the tree at the end of a scene frame. Without this untimed
            // step the old box would still be there in the next measured one.
            scene->Frame();
            state.ResumeTiming();
        }
        game::TextManager::DisposeObject();
        // Destroyed while the renderer, the preference store and the resource roots are still in
        // place.
        scene.reset();
        engine::Scene::SetCurrent(nullptr);
    }
    game::PreferenceManager::Instance()->SetStore(nullptr);
    engine::PreferenceStore::SetDefault(nullptr);
    engine::ResourceFolder::SetRoots(oldRoots);
    // Comes after the default store has been let go, since the database file lies in this folder.
    std::filesystem::remove_all(folder);
    state.counters["budget_ms"] = 30;
}

}

// The iteration count is fixed at 20, so the library does not search for one of its own.
BENCHMARK(BM_OpenMailBoxWith100Mails)->Name("OpenMailBoxWith100Mails/median budget 30 ms")->Unit(benchmark::kMillisecond)->Iterations(20);
