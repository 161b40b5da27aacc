#include "data/Constants.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIDiary.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>

// Opening the diary on a character with 40 illustrations (the gallery table of the content with 40
// rows for Jiho, the real templates and generated atlases) up to its first drawn frame at 720 × 1280,
// then closing it again. The thumbnails come from one atlas sheet, decoded once and cached by the
// renderer. Median budget 40 ms.
static void BM_DiaryTabWith40Illustrations(benchmark::State& state)
{
    const auto build = std::filesystem::path(QUILLORY_BINARY).parent_path();
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path();
    engine::ResourceFolder::SetRoots({ build / "resources", source / "assets/resources" });
    // The content's rows of the other characters (their tabs are made too), and 40 of Jiho's.
    const auto content = source / "assets/bundles/scripts/Scripts/GALLERY.json";
    engine::Json rows = engine::Json::array();
    for (const engine::Json& row : engine::Json::parse(engine::ReadWholeFile(content).value_or("[]")))
        if (row.value("CHARACTER", 0) != 2)
            rows.push_back(row);
    const char* images[] = { "cg_jiho_baking", "cg_jiho_storm", "cg_jiho_ending", "cg_arrival" };
    for (int i = 0; i < 40; ++i)
        rows.push_back(engine::Json::parse(fmt::format(R"({{"ITEM_CODE": {}, "CHARACTER": 2, "REPLAY": {{"IMAGE_NAME": "{}",
            "DIRECTION_INDEX": 20004, "TITLE_INDEX": 404, "EXPLANATION_INDEX": 8204, "REPLAY_TYPE": 5}}, "DIARY_ORDER": {}}})",
            404 + i % 3, images[i % 4], 40 - i)));
    const std::string gallery = rows.dump();
    game::TableManager::Instance()->LoadDefaultBundles([&](game::kTABLE table) -> std::optional<std::string> {
        if (table == game::kTABLE::GALLERY)
            return gallery;
        return engine::ReadWholeFile(source / "assets/bundles/scripts/Scripts" / (std::string(engine::EnumName(table)) + ".json"));
    });

    auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    renderer->MakeCurrent();
    engine::Node* root = scene.CreateRoot("UI Root");
    root->SetTag("UIRoot");
    auto& layers = *game::GameManager::Instance();
    layers.Initialization(game::kTAG::UIRoot, 720, 1280, game::GameManager::kORIENTATION::Portrait);
    root->AddComponent<engine::UIRoot>()->Apply();
    root->AddChild("UICamera")->AddComponent<engine::Camera>();
    game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
    size_t slots = 0;
    for (auto _ : state) {
        auto* diary = layers.Push<game::UIDiary>(game::Constants::kPREFAB_UI_DIARY);
        if (!diary || !renderer->DrawScene(scene, true)) {
            state.SkipWithError("the diary did not open or draw");
            break;
        }
        slots = diary->m_ListOfGallery.size();
        layers.Pop<game::UIDiary>();
        // The closed diary leaves the tree at the end of the frame, as in the game loop.
        state.PauseTiming();
        scene.Frame();
        state.ResumeTiming();
    }
    state.counters["slots"] = double(slots);
    state.counters["budget_ms"] = 40;
    game::PoolManager::Instance()->Clear();
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_DiaryTabWith40Illustrations)->Name("BM_DiaryTabWith40Illustrations/median budget 40 ms")->Unit(benchmark::kMillisecond);
