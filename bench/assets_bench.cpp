// Bundle reading and hashing speed: reading one 1 MB script entry out of an open archive (what a story
// step waits for when it opens an episode) and hashing 50 MB (the largest bundle checked on download).
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/ContentHash.h"
#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {
constexpr std::size_t kEntryBytes = std::size_t(1) << 20;
constexpr std::size_t kHashBytes = std::size_t(50) << 20;
constexpr const char* kEntryName = "Assets/Bundles/Scripts/Story/EP01.json";

// A story script as the authoring tool writes it: varied steps of commands, speakers and lines.
std::string ScriptLikeJson(std::size_t size)
{
    // Eight commands, five speakers and sixteen words: the moduli in the calls below are these
    // array sizes written out, so an entry added or removed needs its modulus changed too.
    static const char* kCommands[] = { "TALK", "BG", "BGM", "SFX", "CHAR_IN", "CHAR_OUT", "WAIT", "CHOICE" };
    static const char* kSpeakers[] = { "Mira", "Jun", "Narrator", "Aunt Hwa", "Theo" };
    static const char* kWords[] = { "the", "rain", "kept", "falling", "on", "harbour", "lights", "and", "she",
        "never", "said", "why", "letter", "morning", "quiet", "door" };
    std::string text = "{\"steps\":[";
    // A fixed seed gives the same text on every run, so timings and the compressed size stay
    // comparable.
    unsigned seed = 12345;
    // The comma operator first advances the seed, with unsigned wrap-around, and then yields its
    // bits 16 to 30, a number from 0 to 32767.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int step = 0; text.size() < size; ++step) {
        std::string line;
        // The word count is drawn once, in the loop's initialiser: 4 + next() % 12 gives 4 to 15
        // words a line.
        for (unsigned w = 0, words = 4 + next() % 12; w < words; ++w)
            line += std::string(w ? " " : "") + kWords[next() % 16];
        // Doubled braces are fmt's escape for one literal brace. The wait is 0 to 299 hundredths,
        // so it prints as 0.00 to 2.99.
        text += fmt::format("{{\"id\":{},\"cmd\":\"{}\",\"who\":\"{}\",\"line\":\"{}.\",\"wait\":{:.2f}}},", step,
            kCommands[next() % 8], kSpeakers[next() % 5], line, (next() % 300) / 100.0);
    }
    // The loop ends only once the text has reached the size, so this can only shorten it. The
    // array is never closed, which does no harm here because the entry is handled as plain bytes
    // and not parsed.
    text.resize(size);
    return text;
}

void ReadEntry(benchmark::State& state, engine::BundleCompression compression)
{
    engine::BundleArchiveWriter writer;
    writer.Add(kEntryName, ScriptLikeJson(kEntryBytes), compression);
    auto bytes = writer.Finish().value();
    // Taken before the move below, after which the size of bytes can no longer be relied on.
    auto archiveBytes = bytes.size();
    auto archive = engine::BundleArchive::OpenBytes(std::move(bytes), "bench").value();
    for (auto _ : state) {
        auto entry = archive.Read(kEntryName);
        benchmark::DoNotOptimize(entry);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * kEntryBytes));
    state.counters["budget_ms"] = 2;
    state.counters["archive_kb"] = double(archiveBytes) / 1024;
    state.SetLabel("median budget 2 ms");
}

void BM_BundleReadEntry1MBDeflated(benchmark::State& state) { ReadEntry(state, engine::BundleCompression::Deflate); }
void BM_BundleReadEntry1MBStored(benchmark::State& state) { ReadEntry(state, engine::BundleCompression::Store); }

void BM_ContentHash50MB(benchmark::State& state)
{
    std::string bytes(kHashBytes, '\0');
    // Fills the buffer with a repeatable, varied pattern before timing starts; byte 0 is 0x00 and
    // byte 1 is 0xBB, for instance.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ContentHash::Of(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations() * kHashBytes));
    state.counters["budget_ms"] = 20;
    state.SetLabel("median budget 20 ms");
}
}

BENCHMARK(BM_BundleReadEntry1MBDeflated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleReadEntry1MBStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentHash50MB)->Unit(benchmark::kMillisecond);
