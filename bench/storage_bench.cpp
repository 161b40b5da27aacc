#include "engine/storage/PreferenceStore.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace fs = std::filesystem;

// One save of a 100 KB value (the size of a large saved record) with its commit, into a store on the
// machine's temporary disk. The value changes every time so that each save really writes.
static void BM_PreferenceSave100KB(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / fmt::format("quillory-bench-storage-{}", getpid());
    fs::remove_all(folder);
    {
        std::string error;
        auto store = engine::PreferenceStore::Open(folder / "preferences.db", &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::string value(100 * 1024, 'r');
        size_t saves = 0;
        for (auto _ : state) {
            value[saves % value.size()] ^= 1;
            ++saves;
            if (!store->SetString("record", value)) {
                state.SkipWithError("the save failed");
                break;
            }
        }
        state.SetBytesProcessed(int64_t(saves * value.size()));
    }
    fs::remove_all(folder);
    state.counters["budget_ms"] = 2;
    state.SetLabel("median budget 2 ms");
}
BENCHMARK(BM_PreferenceSave100KB)->Unit(benchmark::kMillisecond)->UseRealTime();
