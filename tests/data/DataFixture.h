#pragma once
// Fixtures of the player-data tests: a real preference store of the test's own as the process-wide
// one, a fresh scene (so every scene singleton starts anew), the clock and the time zone pinned, and
// the fixture tables of tests/data/fixtures read by file name.
#include "data/DataManager.h"
#include "data/GameTables.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoreFolder.h"
#include "shell/PreferenceManager.h"
#include "support/PinnedClock.h"
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace datatest {

/// The fixture tables; `replaced` swaps the text of single tables (nullopt = the file is missing).
inline game::TableTextSource FixtureTables(std::map<game::kTABLE, std::optional<std::string>> replaced = {})
{
    return [replaced = std::move(replaced)](game::kTABLE table) -> std::optional<std::string> {
        if (auto it = replaced.find(table); it != replaced.end())
            return it->second;
        return engine::ReadWholeFile(std::filesystem::path(QUILLORY_TEST_DIR) / "data" / "fixtures"
            / (std::string(engine::EnumName(table)) + ".json"));
    };
}

/// The record saved in the default store; none when it is missing or cannot be read.
inline std::optional<game::UserData> StoredRecord()
{
    auto json = engine::ParseJson(engine::PreferenceStore::Default()->GetString("UserData"));
    game::UserData r;
    if (!json || !engine::ReadRecord(*json, r))
        return std::nullopt;
    return r;
}

/// 2024-03-10 12:00 UTC (21:00 in Seoul), inside the fixture's spring sale.
inline constexpr int64_t kFixtureNow = 1710072000000;

class DataTest : public StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        m_Restore.emplace();
        engine::Clock::SetTimeZone("Asia/Seoul");
        engine::Clock::Pin(kFixtureNow);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(File()));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);
        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
    }
    void TearDown() override
    {
        engine::Scene::SetCurrent(nullptr);
        m_Scene.reset();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        m_Restore.reset();
        StoreFolder::TearDown();
    }

    game::DataManager& Data() { return *game::DataManager::Instance(); }
    static engine::PreferenceStore& Store() { return *engine::PreferenceStore::Default(); }

    std::unique_ptr<engine::Scene> m_Scene;
    std::optional<testsupport::PinnedClock> m_Restore;
};

/// Both table holders on the fixture tables (the rule tables may be replaced), the run's server data
/// and a signed-in record.
class SignedInTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        game::TableManager::Instance()->LoadDefaultBundles(FixtureTables());
        game::ServerTableManager::Instance()->LoadServerTables(RuleTables());
        Data().SetServerData();
        Data().SetUserDataLocal();
    }
    virtual game::TableTextSource RuleTables() const { return FixtureTables(); }
};

}
