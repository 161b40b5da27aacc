#include "engine/scene/Node.h"
#include "story_engine/UIBaseScript.h"
#include <benchmark/benchmark.h>
#include <string>

// Splitting a 200-character line (mixed Latin, Hangul, Thai, an emoji and style tags) into typing
// tokens, as the dialogue layer does once per line. Median budget 20 µs.
static void BM_SplitLineIntoTokens200Chars(benchmark::State& state)
{
    std::string line;
    const char* pieces[] = { "Hello there, ", "[FF0000]안녕하세요[-] ", "[b]สวัสดี[/b] ", "\U0001F469\u200D\U0001F469\u200D\U0001F467 ", "and so on. " };
    size_t characters = 0;
    for (int i = 0; characters < 200; ++i) {
        line += pieces[i % 5];
        characters += std::string_view(pieces[i % 5]).size() / (i % 5 == 0 || i % 5 == 4 ? 1 : 3);
    }
    engine::Node node("bench");
    auto* script = node.AddComponent<game::UIBaseScript>();
    for (auto _ : state) {
        script->EnqueueText(line);
        benchmark::DoNotOptimize(script->m_TextQueue.size());
    }
    state.counters["tokens"] = double(script->m_TextQueue.size());
    state.counters["budget_us"] = 20;
}
BENCHMARK(BM_SplitLineIntoTokens200Chars)->Name("BM_SplitLineIntoTokens200Chars/median budget 20 us")->Unit(benchmark::kMicrosecond);
