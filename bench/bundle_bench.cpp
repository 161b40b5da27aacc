/*
 * Measures three states of the bundle update: an empty cache, a filled cache, and a single read
 * once the bundles are loaded. All three share one content set, which Content() builds on its
 * first call and which is deleted at normal process exit. Each benchmark makes its own scene
 * current, drives the update through RunUpdate, then disposes of the manager and clears the
 * current scene before that scene goes out of scope. The device folders, the log level, the bundle
 * manager and the current scene are process-wide, so the benchmarks depend on running one after
 * another.
 */
#include "content/BundleManager.h"
#include "engine/core/Log.h"
#include "tests/content/BundleTestSupport.h"
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <cstring>
#include <random>
#include <unistd.h>

// The bundle update on a generated 50 MB content set, packed by the real packer and "downloaded" in
// local mode (file:// of the packaged folder) into the data folder's cache, as the download screen
// runs it but without waiting between frames.
namespace {

namespace fs = std::filesystem;
using namespace bundletest;

constexpr const char* kPrefix = "Assets/Editor Default Resources/BundleResources/";

/// Incompressible bytes, like pictures and sounds.
std::string Noise(std::size_t bytes, uint32_t seed)
{
    // The same seed always gives the same bytes, so the packed set is equal from run to run.
    std::mt19937_64 random(seed);
    std::string out(bytes, '\0');
    // Only whole 8-byte words are written. A size of 10 would leave the last two bytes zero; the
    // sizes used here are multiples of 8.
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t v = random();
        std::memcpy(out.data() + i, &v, 8);
    }
    return out;
}

/// The packaged folder of a ~50 MB set: pictures, sounds and a few hundred script files.
struct ContentSet {
    // The process id keeps two benchmark processes from sharing, and deleting, one folder.
    fs::path m_Root { fs::temp_directory_path() / fmt::format("bundle_bench.{}", ::getpid()) };
    std::string m_ScriptAsset { std::string(kPrefix) + "Scripts/Story/EP050.json" };

    ContentSet()
    {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(m_Root);
        const fs::path sources = m_Root / "sources";
        uint32_t seed = 1;
        // Names are zero-padded to three digits, so index 5 in Textures/BG becomes 005.png, the
        // picture BM_BundleReadAsset asks for. The seed rises with each file, so no two are
        // generated from the same one.
        auto pictures = [&](const char* kind, const char* folder, int count, std::size_t bytes) {
            for (int i = 0; i < count; ++i)
                WriteFile(sources / kind / fmt::format("{}/{:03}.png", folder, i), Noise(bytes, seed++));
        };
        // 40 pictures of 1 MiB and, below, four sounds of 2 MiB make 48 MiB before the scripts are
        // added.
        pictures("bg", "Textures/BG", 12, 1 << 20);
        pictures("character", "Textures/Character", 12, 1 << 20);
        pictures("illust", "Textures/Illust", 12, 1 << 20);
        pictures("atlas", "Atlas", 4, 1 << 20);
        for (int i = 0; i < 4; ++i)
            WriteFile(sources / fmt::format("bgm/Sounds/BGM/{:02}.ogg", i), Noise(2 << 20, seed++));
        for (int i = 0; i < 300; ++i) {
            std::string rows = "[";
            for (int r = 0; r < 60; ++r)
                rows += fmt::format("{}{{\"STEP\":{},\"TEXT\":\"line {} of episode {}\"}}", r ? "," : "", r, r, i);
            WriteFile(sources / fmt::format("scripts/Scripts/Story/EP{:03}.json", i), rows + "]");
        }
        if (Pack(sources, m_Root / "packaged" / "Android") != 0)
            engine::Log::Error("bundle_bench: the packer failed on {}", sources.string());
        // The device is given the parent of the Android folder that was packed above, not that
        // folder itself.
        engine::Device::SetPackagedContentFolder((m_Root / "packaged").string());
        // ClearCache deletes this same folder, so the two paths must stay equal.
        engine::Device::SetDataFolder((m_Root / "data").string());
    }
    ~ContentSet() { fs::remove_all(m_Root); }

    double PackagedMiB() const
    {
        std::uintmax_t bytes = 0;
        for (auto& file : fs::directory_iterator(m_Root / "packaged" / "Android"))
            bytes += file.file_size();
        return double(bytes) / 1048576.0;
    }
    void ClearCache() const { fs::remove_all(m_Root / "data"); }
};

ContentSet& Content()
{
    // Built once, on the first call, because generating and packing the set is far too slow to
    // repeat for each benchmark.
    static ContentSet set;
    return set;
}

/// One whole update on a fresh manager; false when it did not complete.
bool RunUpdate(engine::Scene& scene)
{
    // The manager of the previous run is dropped first, so that bundles it had already loaded do
    // not shorten this one.
    if (game::BundleManager::HasInstance())
        game::BundleManager::Instance()->DisposeObject();
    UpdateRun run;
    run.Start(1, false, "");
    // Both conditions count: the run must end as expected and also have reported completion.
    return run.Run(scene, 60, false) && run.m_Complete;
}

// Limits printing to errors for the length of a benchmark, so console output does not enter the
// timings. The destructor sets the Info level and does not restore whatever level was set before.
class Quiet {
public:
    Quiet() { engine::Log::SetPrintLevel(engine::LogLevel::Error); }
    ~Quiet() { engine::Log::SetPrintLevel(engine::LogLevel::Info); }
};

void BM_BundleFirstRun(benchmark::State& state)
{
    Quiet quiet;
    // Fetched ahead of the timed loop, so building the set is not measured.
    ContentSet& content = Content();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    for (auto _ : state) {
        // Deleting the files of the previous iteration is not part of a first run, so the clock
        // stands still meanwhile.
        state.PauseTiming();
        content.ClearCache();
        state.ResumeTiming();
        if (!RunUpdate(scene))
            state.SkipWithError("the update did not complete");
    }
    game::BundleManager::Instance()->DisposeObject();
    engine::Scene::SetCurrent(nullptr);
    state.counters["budget_ms"] = 1000;
    state.counters["content_MiB"] = content.PackagedMiB();
}
BENCHMARK(BM_BundleFirstRun)->Name("BundleFirstRun/download 50 MB into an empty cache and load, median budget 1 s")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BundleCachedStart(benchmark::State& state)
{
    Quiet quiet;
    ContentSet& content = Content();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    // Emptying the cache and updating once, untimed, gives every measured update the same filled
    // cache, whichever benchmarks ran before.
    content.ClearCache();
    if (!RunUpdate(scene))
        state.SkipWithError("the first update did not complete");
    for (auto _ : state)
        if (!RunUpdate(scene))
            state.SkipWithError("the update did not complete");
    game::BundleManager::Instance()->DisposeObject();
    engine::Scene::SetCurrent(nullptr);
    state.counters["budget_ms"] = 300;
}
BENCHMARK(BM_BundleCachedStart)->Name("BundleCachedStart/index to all bundles loaded, median budget 300 ms")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BundleReadAsset(benchmark::State& state)
{
    Quiet quiet;
    Content(); // packs the set on first use
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    if (!RunUpdate(scene))
        state.SkipWithError("the update did not complete");
    auto* manager = game::BundleManager::Instance();
    // Must match the prefix plus a file that the ContentSet constructor wrote under bg.
    const std::string picture = std::string(kPrefix) + "Textures/BG/005.png";
    for (auto _ : state) {
        auto bytes = manager->LoadBundleObject("bg", picture);
        benchmark::DoNotOptimize(bytes);
        if (!bytes)
            state.SkipWithError("the asset was not found");
    }
    manager->DisposeObject();
    engine::Scene::SetCurrent(nullptr);
    state.counters["budget_ms"] = 1;
}
BENCHMARK(BM_BundleReadAsset)->Name("BundleReadAsset/one 1 MB picture's bytes from a loaded bundle, median budget 1 ms")->Unit(benchmark::kMillisecond);

}
