#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/storage/PreferenceStore.h"
#include "data/UserData.h"
#include "shell/PreferenceManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kTYPE = game::PreferenceManager::kTYPE;

namespace {

// The player's record as a player weeks into the game has it: tens of entries per list, mails with
// their texts in all nine languages, a story with clears, choices and favour (about 55 KB). `times`
// multiplies the items, mails and clears: 10 is a long-term player's record (about 549 KB).
game::UserData MakePlayer(int times)
{
    static const char* kLanguages[] = { "Korean", "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Thai", "Chinese" };
    static const char* kTitles[] = { "출석 보상이 도착했어요!", "Attendance reward", "Belohnung für die Anmeldung",
        "Récompense de connexion", "Recompensa diaria", "Recompensa de presença", "Hadiah kehadiran", "รางวัลเข้าสู่ระบบ",
        "签到奖励" };
    game::UserData u;
    u.CRDT = 1'797'000'000'000;
    u.DT = u.ACTIVE_DT = u.CRDT + 40LL * 86'400'000;
    u.LOBBY_CHARACTER = 3;
    u.NAME = "하늘";
    u.ATTENDANCE = { 12, 12, u.DT };
    for (int i = 0; i < 40 * times; ++i) {
        u.ITEM.push_back({ 200 + i, i * 7, 0, 0 });
        u.USED_ITEM.push_back({ 210 + i % 5, i, 0, u.DT - i * 3'600'000LL });
        u.SELECT.push_back({ 5000 + i, u.DT - i * 600'000LL });
        u.ILLUST.push_back(4000 + i);
    }
    for (int i = 0; i < 30 * times; ++i) {
        game::MailData m;
        m.TYPE = i % 3;
        m.STDT = u.DT - i * 86'400'000LL;
        m.EDDT = m.STDT + 7 * 86'400'000LL;
        m.MAIL_ID = 90'000 + i;
        for (int l = 0; l < 9; ++l)
            m.LOCALIZATION.push_back({ kLanguages[l], kTitles[l], fmt::format("{} — {} · {}", kTitles[l], kTitles[(l + 4) % 9], i), "" });
        m.REWARD = { { 200, 30, 0, 0 }, { 201, 1, 0, 0 } };
        u.MAIL.push_back(std::move(m));
    }
    u.MISSION = { 3, u.DT + 3'600'000, 0 };
    for (int i = 0; i < 40 * times; ++i)
        u.STORY.CLEAR.push_back({ 100 + i, i / 20, u.DT - i * 86'400'000LL, { 5000 + i, 5001 + i, 5002 + i } });
    for (int c = 2; c <= 6; ++c) {
        u.STORY.FAVOR.push_back({ c, c * 120 });
        u.STORY.GIFT.push_back({ c, { 210, 211, 212 } });
    }
    u.STORY.SCENE_NUMBER = 41;
    u.STORY.ROUND = 1;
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
        // Every save and load logs a line; keep it off the terminal (it is still formatted).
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
    game::UserData player = MakePlayer(int(state.range(1)));
    for (auto _ : state) {
        ++player.ACTIVE_DT;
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
    const game::UserData player = MakePlayer(int(state.range(1)));
    if (!game::PreferenceManager::Instance()->Save(player, type))
        return state.SkipWithError("the save failed");
    for (auto _ : state) {
        std::optional<game::UserData> loaded = game::PreferenceManager::Instance()->Load<game::UserData>(type);
        if (!loaded || loaded->MAIL.size() != player.MAIL.size())
            return state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(loaded);
    }
    SetBudget(state, engine::ToJsonText(player).size());
}

// wrap: the stored text's wrapping; times: 1 for the record of a player weeks in, 10 for a long-term
// player's (the game saves plain JSON, so that one is measured without the Base64 wrapping only).
void UserRecordCases(benchmark::internal::Benchmark* b)
{
    b->Args({ int(kTYPE::None), 1 })->Args({ int(kTYPE::Base64), 1 })->Args({ int(kTYPE::None), 10 });
    b->ArgNames({ "wrap", "times" })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}

BENCHMARK(BM_PreferenceSaveUserRecord)->Apply(UserRecordCases);
BENCHMARK(BM_PreferenceLoadUserRecord)->Apply(UserRecordCases);
