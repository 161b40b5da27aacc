#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/PreferenceManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kTYPE = game::PreferenceManager::kTYPE;

namespace {

// A record shaped like the player's: lists of tens of entries, nested records, texts in several
// languages. About 27 KB of compact JSON.
struct BenchItemQty {
    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    QUILL_RECORD(BenchItemQty, ITEM_CODE, QTY)
};

struct BenchSelect {
    int32_t SELECT_INDEX { 0 };
    int32_t FAVOR { 0 };
    std::vector<BenchItemQty> REWARDS;
    QUILL_RECORD(BenchSelect, SELECT_INDEX, FAVOR, REWARDS)
};

struct BenchStory {
    int32_t DIRECTION_INDEX { 0 };
    int32_t SCENE_NUMBER { 0 };
    bool IS_CLEAR { false };
    int64_t CLEAR_DT { 0 };
    std::vector<BenchSelect> SELECTS;
    QUILL_RECORD(BenchStory, DIRECTION_INDEX, SCENE_NUMBER, IS_CLEAR, CLEAR_DT, SELECTS)
};

struct BenchMail {
    int32_t MAIL_INDEX { 0 };
    std::string TITLE;
    std::string MESSAGE;
    int64_t EXPIRE_DT { 0 };
    std::vector<BenchItemQty> ITEMS;
    QUILL_RECORD(BenchMail, MAIL_INDEX, TITLE, MESSAGE, EXPIRE_DT, ITEMS)
};

struct BenchCharacter {
    int32_t CHARACTER_CODE { 0 };
    std::string NAME;
    int32_t FAVOR { 0 };
    std::vector<int32_t> ENDINGS;
    QUILL_RECORD(BenchCharacter, CHARACTER_CODE, NAME, FAVOR, ENDINGS)
};

struct BenchUserData {
    std::string UUID;
    std::string NICKNAME;
    int64_t DT { 0 };
    int32_t PLAY_COUNT { 0 };
    std::vector<BenchItemQty> ITEMS;
    std::vector<BenchStory> STORIES;
    std::vector<BenchMail> MAILS;
    std::vector<BenchCharacter> CHARACTERS;
    std::vector<int32_t> ILLUSTS;
    std::map<std::string, int32_t> COUNTERS;
    QUILL_RECORD(BenchUserData, UUID, NICKNAME, DT, PLAY_COUNT, ITEMS, STORIES, MAILS, CHARACTERS, ILLUSTS, COUNTERS)
};

BenchUserData MakePlayer()
{
    static const char* kTitles[] = { "출석 보상이 도착했어요!", "Attendance reward", "Belohnung für die Anmeldung",
        "Récompense de connexion", "Recompensa diaria", "Recompensa de presença", "Hadiah kehadiran", "รางวัลเข้าสู่ระบบ",
        "签到奖励" };
    BenchUserData u;
    u.UUID = "9f1c2e7a4b5d6e8f0a1b2c3d4e5f6a7b";
    u.NICKNAME = "하늘 Étoile";
    u.DT = 1'718'000'000'000;
    u.PLAY_COUNT = 3;
    for (int i = 0; i < 40; ++i)
        u.ITEMS.push_back({ 200 + i, i * 7 });
    for (int i = 0; i < 40; ++i) {
        BenchStory s { 1000 + i, i % 12, i < 30, u.DT - i * 86'400'000LL, {} };
        for (int k = 0; k < 4; ++k)
            s.SELECTS.push_back({ k, k * 5 - 3, { { 200, 1 }, { 210 + k, 2 } } });
        u.STORIES.push_back(std::move(s));
    }
    for (int i = 0; i < 30; ++i) {
        const char* title = kTitles[i % 9];
        u.MAILS.push_back({ i, title, fmt::format("{} — {} · {}", title, kTitles[(i + 4) % 9], i), u.DT + i * 3'600'000LL,
            { { 200, 30 }, { 201, 1 } } });
    }
    for (int c = 2; c <= 6; ++c)
        u.CHARACTERS.push_back({ c, fmt::format("{} 선배", kTitles[c]), c * 120, { c * 10 + 1, c * 10 + 2, c * 10 + 3 } });
    for (int i = 0; i < 60; ++i)
        u.ILLUSTS.push_back(5000 + i);
    for (int i = 0; i < 20; ++i)
        u.COUNTERS[fmt::format("DAILY_{}", i)] = i;
    return u;
}

// A real store file in a folder of its own, handed to the preference manager for one benchmark.
class BenchStore {
public:
    explicit BenchStore(const char* name)
        : m_Folder(fs::temp_directory_path() / fmt::format("quillory-bench-{}-{}", name, getpid()))
    {
        fs::remove_all(m_Folder);
        m_Store = engine::PreferenceStore::Open(m_Folder / "preferences.db", &m_Error);
        game::PreferenceManager::Instance()->SetStore(m_Store.get());
        // Every save and load logs the record's whole text; keep it off the terminal (it is still formatted).
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    }
    ~BenchStore()
    {
        game::PreferenceManager::Instance()->SetStore(nullptr);
        m_Store.reset();
        fs::remove_all(m_Folder);
        engine::Log::SetPrintLevel(engine::LogLevel::Info);
    }
    bool Ok() const { return m_Store != nullptr; }
    const std::string& Error() const { return m_Error; }

private:
    fs::path m_Folder;
    std::string m_Error;
    std::unique_ptr<engine::PreferenceStore> m_Store;
};

void SetBudget(benchmark::State& state, size_t bytes)
{
    state.counters["budget_ms"] = 2;
    state.counters["record_bytes"] = double(bytes);
    state.SetLabel("median budget 2 ms");
}

// One Save<T>: JSON, the wrapping and the store's committed write. The record changes every time.
void BM_PreferenceSaveUserRecord(benchmark::State& state)
{
    const auto type = kTYPE(state.range(0));
    BenchStore store("prefs-save");
    if (!store.Ok())
        return state.SkipWithError(store.Error().c_str());
    BenchUserData player = MakePlayer();
    for (auto _ : state) {
        ++player.PLAY_COUNT;
        if (!game::PreferenceManager::Instance()->Save(player, type))
            return state.SkipWithError("the save failed");
    }
    SetBudget(state, engine::ToJsonText(player).size());
}

// One Load<T>: the store's read, the unwrapping, the parse and the record.
void BM_PreferenceLoadUserRecord(benchmark::State& state)
{
    const auto type = kTYPE(state.range(0));
    BenchStore store("prefs-load");
    if (!store.Ok())
        return state.SkipWithError(store.Error().c_str());
    const BenchUserData player = MakePlayer();
    if (!game::PreferenceManager::Instance()->Save(player, type))
        return state.SkipWithError("the save failed");
    for (auto _ : state) {
        std::optional<BenchUserData> loaded = game::PreferenceManager::Instance()->Load<BenchUserData>(type);
        if (!loaded || loaded->STORIES.size() != player.STORIES.size())
            return state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(loaded);
    }
    SetBudget(state, engine::ToJsonText(player).size());
}

}

BENCHMARK(BM_PreferenceSaveUserRecord)->Arg(int(kTYPE::None))->Arg(int(kTYPE::Base64))->ArgName("wrap")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreferenceLoadUserRecord)->Arg(int(kTYPE::None))->Arg(int(kTYPE::Base64))->ArgName("wrap")->Unit(benchmark::kMillisecond)->UseRealTime();
