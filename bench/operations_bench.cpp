#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "shell/PreferenceManager.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

// The clear of an episode on a long-played record (200 clears, 100 mails, 300 items), including its
// commit of the whole record to a real preference file.
namespace {

void ClearStoryWithCommit(benchmark::State& state)
{
    auto file = std::filesystem::temp_directory_path() / fmt::format("quillory_operations_bench_{}.db", getpid());
    std::filesystem::remove(file);
    engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(file));
    game::PreferenceManager::Instance()->SetStore(nullptr);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    std::string directions = "[";
    for (int i = 0; i < 300; ++i)
        directions += fmt::format(R"({}{{"INDEX":{},"SCENE_NUMBER":{{"CURRENT":{},"NEXT":{}}},"TYPE":1,"REWARD":[{{"ITEM_CODE":200,"QTY":10}}]}})",
            i ? "," : "", 1000 + i, i, i + 1);
    directions += "]";
    game::ServerTableManager::Instance()->LoadServerTables([&](game::kTABLE t) -> std::optional<std::string> {
        return t == game::kTABLE::DIRECTION_SEQ ? std::optional(directions) : std::optional<std::string>("[]");
    });
    auto& data = *game::DataManager::Instance();
    data.SetServerData();
    data.SetUserDataLocal();
    game::UserData& user = *data.UserData();
    for (int i = 0; i < 200; ++i)
        user.STORY.CLEAR.push_back({ 1000 + i, 0, 1710000000000 + i, { 1, 2, 3 } });
    for (int i = 0; i < 100; ++i)
        user.MAIL.push_back({ .MAIL_ID = i + 1, .LOCALIZATION = { { "en", "A title", "A message of some length", "" } } });
    for (int i = 0; i < 300; ++i)
        user.ITEM.push_back({ .ITEM_CODE = 300 + i, .QTY = i });
    game::DirectionData row;
    int i = 0;
    for (auto _ : state) {
        row.INDEX = 1000 + (i++ % 300);
        data.ReqClearStory(row, {}, [](game::DataManager::ItemQueue) { });
    }
    state.counters["budget_ms"] = 3;
    state.SetLabel("median budget 3 ms");
    engine::Scene::SetCurrent(nullptr);
    engine::PreferenceStore::SetDefault(nullptr);
    std::filesystem::remove(file);
}

}

BENCHMARK(ClearStoryWithCommit)->Unit(benchmark::kMillisecond);
