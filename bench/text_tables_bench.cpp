#include "engine/platform/AppOptions.h"
#include "text/Josa.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <benchmark/benchmark.h>
#include <fmt/format.h>

// Loading a bundle text table of 5,000 codes in nine languages (about the size of a full game's
// interface texts) into the current language's table, as the title does once per run.
static void BM_TextTableLoad5000(benchmark::State& state)
{
    auto options = engine::AppOptions::Current();
    options.Language = "Korean";
    engine::AppOptions::SetCurrent(options);
    std::string json = "[";
    for (int code = 0; code < 5000; ++code)
        json += fmt::format(R"({}{{"INDEX":{},"SCRIPT":{{"KOREAN":"확인 버튼을 눌러 계속 {}","ENGLISH":"Press the button to go on {}",)"
                            R"("GERMAN":"Weiter mit der Taste {}","FRENCH":"Appuyez pour continuer {}","SPANISH":"Pulsa para seguir {}",)"
                            R"("PORTUGUESE":"Toque para continuar {}","INDONESIAN":"Tekan untuk lanjut {}","THAI":"กดปุ่มเพื่อไปต่อ {}","CHINESE":"按下按钮继续 {}"}}}})",
            code ? "," : "", code, code, code, code, code, code, code, code, code, code);
    json += "]";
    for (auto _ : state) {
        bool ok = game::TextManager::Instance().LoadBundleTextFile(json);
        benchmark::DoNotOptimize(ok);
    }
    game::TextManager::DisposeObject();
    state.counters["budget_ms"] = 40;
    state.SetLabel("median budget 40 ms");
}
BENCHMARK(BM_TextTableLoad5000)->Name("BM_TextTableLoad5000/median budget 40 ms")->Unit(benchmark::kMillisecond);

// Resolving the particles of one long dialogue line with the player's name in it four times.
static void BM_JosaReplaceLine(benchmark::State& state)
{
    const std::string line = "민준(은)는 지아(와)과 함께 서울(으)로 갔다. 그곳에서 민준(이)가 지아(을)를 불렀다. "
                             "\"지아(아)야, 우리 바다(으)로 가자!\" 민준(이)랑 지아(이)가 웃었다.";
    for (auto _ : state)
        benchmark::DoNotOptimize(game::Josa::Instance().Replace(line));
    state.counters["budget_us"] = 5;
    state.SetLabel("median budget 5 us");
}
BENCHMARK(BM_JosaReplaceLine)->Name("BM_JosaReplaceLine/median budget 5 us")->Unit(benchmark::kMicrosecond);

// The same line after names read by their Latin endings and digits, and after a name stored as
// conjoining jamo (each of its particles puts the syllable before it in NFC).
static void BM_JosaReplaceLineLatinDigitsJamo(benchmark::State& state)
{
    const std::string jamo = "\u1106\u1175\u11AB\u110C\u116E\u11AB";
    const std::string line = "Ian(은)는 Bob3(와)과 함께 " + jamo + "(으)로 갔다. 그곳에서 Ian(이)가 Bob3(을)를 불렀다. \"" + jamo +
        "(아)야, 우리 10000(으)로 가자!\" Bill(이)랑 " + jamo + "(이)가 웃었다.";
    for (auto _ : state)
        benchmark::DoNotOptimize(game::Josa::Instance().Replace(line));
    state.counters["budget_us"] = 5;
    state.SetLabel("median budget 5 us");
}
BENCHMARK(BM_JosaReplaceLineLatinDigitsJamo)->Name("BM_JosaReplaceLineLatinDigitsJamo/median budget 5 us")->Unit(benchmark::kMicrosecond);
