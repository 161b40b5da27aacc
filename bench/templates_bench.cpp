// How long a pool waits for one more copy of a screen-sized template: building from the cached
// blueprint (the usual case), and reading the file again after the cache was cleared.
#include "engine/assets/ResourceFolder.h"
#include "engine/templates/TemplateLoader.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

/// A list screen: a panel with 60 rows, each a widget with two child widgets (181 nodes, 181 components).
std::filesystem::path WriteListScreen()
{
    // The process id in the folder name keeps two benchmark processes running at once from writing
    // into, or deleting, each other's template.
    auto root = std::filesystem::temp_directory_path() / ("templates_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Bench");
    engine::Json rows = engine::Json::array();
    // Each pass adds three nodes with one widget each, so 60 rows give 180 of both; the root with
    // its panel makes 181.
    for (int i = 0; i < 60; ++i) {
        engine::Json widget = { { "class", "Widget" }, { "m_Width", 600 }, { "m_Height", 80 }, { "m_Depth", i } };
        engine::Json icon = { { "name", "Icon" }, { "position", { -250, 0, 0 } }, { "components", { { { "class", "Widget" }, { "m_Color", "#FFCC00" } } } } };
        engine::Json label = { { "name", "Label" }, { "components", { { { "class", "Widget" }, { "m_Pivot", { 0, 0.5 } } } } } };
        // The step of 80 equals the widget height, so rows stack downwards without overlapping:
        // row 2 sits at y = -160.
        rows.push_back({ { "name", "Row" + std::to_string(i) }, { "position", { 0, -80 * i, 0 } },
            { "components", { widget } }, { "children", { icon, label } } });
    }
    engine::Json screen = { { "name", "List" }, { "layer", 5 },
        { "components", { { { "class", "Panel" }, { "m_Depth", 3 }, { "m_Clipping", true }, { "m_ClipRect", { 0, 0, 720, 1280 } } } } },
        { "children", rows } };
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader can open it.
    std::ofstream(root / "Bench" / "List.json") << screen.dump(2);
    return root;
}

// Ties the template file to one benchmark function: written and made the only resource root on
// construction, deleted on destruction. It has to be declared before the first load and outlive
// the last one.
struct Folder {
    Folder()
        : Root(WriteListScreen())
    {
        engine::ResourceFolder::SetRoots({ Root });
    }
    ~Folder() { std::filesystem::remove_all(Root); }
    std::filesystem::path Root;
};

void BM_TemplateInstantiateCached(benchmark::State& state)
{
    Folder folder;
    engine::TemplateLoader::ClearCache();
    // Loading ahead of the loop keeps the file read out of the timing, and a template that fails
    // to load ends the benchmark before anything is measured.
    if (!engine::TemplateLoader::Preload("Bench/List"))
        return state.SkipWithError("the benchmark template does not load");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TemplateLoader::Instantiate("Bench/List"));
    state.counters["budget_ms"] = 1.0;
    state.SetLabel("181 nodes from the cache, median budget 1 ms");
}
BENCHMARK(BM_TemplateInstantiateCached)->Unit(benchmark::kMillisecond);

void BM_TemplateInstantiateUncached(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        // Without this, only the first iteration would read the file. The clearing is inside the
        // timed loop, so its cost is part of the result.
        engine::TemplateLoader::ClearCache();
        benchmark::DoNotOptimize(engine::TemplateLoader::Instantiate("Bench/List"));
    }
    state.counters["budget_ms"] = 5.0;
    state.SetLabel("181 nodes, file read and parsed each time, median budget 5 ms");
}
BENCHMARK(BM_TemplateInstantiateUncached)->Unit(benchmark::kMillisecond);

}
