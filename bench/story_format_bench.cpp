#include "../tests/story_engine/support/ScriptGenerator.h"
#include "story_engine/VNScriptReader.h"
#include <benchmark/benchmark.h>

namespace {

const game::testdata::GeneratedScript& Script2000()
{
    static const game::testdata::GeneratedScript script = game::testdata::GenerateScript(2000);
    return script;
}

}

// Reading a whole 2,000-step episode (about 2 MB) into its steps, as the game does before the first
// step of an episode is shown.
static void BM_ReadEpisodeScript2000Steps(benchmark::State& state)
{
    const std::string& text = Script2000().Episode;
    for (auto _ : state) {
        auto steps = game::VNScriptReader::ReadEpisode(text, "generated");
        if (!steps || steps->size() != 2000) {
            state.SkipWithError("the generated script did not read");
            break;
        }
        benchmark::DoNotOptimize(steps->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
    state.counters["script_bytes"] = double(text.size());
    state.counters["budget_ms"] = 15;
    state.SetLabel("median budget 15 ms");
}
BENCHMARK(BM_ReadEpisodeScript2000Steps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same script through the document reader (nlohmann parse + ReadRecord per step): the figure the
// fast reader is measured against; it has no budget of its own.
static void BM_ReadEpisodeScript2000StepsDocumentReader(benchmark::State& state)
{
    const std::string& text = Script2000().Episode;
    for (auto _ : state) {
        auto json = engine::ParseJson(text);
        std::vector<game::VNStoryData> steps(json->size());
        for (size_t i = 0; i < steps.size(); ++i)
            engine::ReadRecord((*json)[i], steps[i]);
        benchmark::DoNotOptimize(steps.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
    state.counters["script_bytes"] = double(text.size());
    state.SetLabel("comparison only, no budget");
}
BENCHMARK(BM_ReadEpisodeScript2000StepsDocumentReader)->Unit(benchmark::kMillisecond)->UseRealTime();
