#pragma once
// A lobby scene: the shell's layer stack under a tagged UI root, a real preference store of the
// test's own, the game's real tables, texts and templates, the character and background pictures of
// the built bundles, the toast and popup pools, and every door of LobbyLinks recorded (a LobbyLinks
// of the test's own, installed while the test runs). Interface sounds are recorded instead of played. Each test gets a fresh scene and store.
#include "../shell/ShellTestSupport.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "engine/input/Input.h"
#include "data/GameTables.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Clock.h"
#include "engine/platform/AppOptions.h"
#include "engine/storage/PreferenceStore.h"
#include "screens/LobbyLinks.h"
#include "screens/UICurrencySalePopUp.h"
#include "services/PublisherSdk.h"
#include "shell/PopupManager.h"
#include "shell/PreferenceManager.h"
#include "shell/ResourceManager.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "shell/Installed.h"
#include "support/PinnedClock.h"
#include "support/RecordedSounds.h"
#include "support/TestBundleSource.h"
#include "text/TextManager.h"
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lobbytest {

namespace fs = std::filesystem;

/// 2026-05-04 03:00 UTC: inside no sale window of the shipped tables unless a test says so.
inline constexpr int64_t kNow = 1777863600000;

class LobbyTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_Clock.emplace();
        engine::Clock::SetTimeZone("UTC");
        engine::Clock::Pin(kNow);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Temp / "prefs.db"));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);

        // The bundles are read from the build's unpacked bundle folders, through the same door the
        // content side uses.
        WriteFile("AssetBundleSetting.json", R"({ "m_BundleType": "Server", "m_SheetType": "None", "m_BundleResourcePath": "" })");
        engine::ResourceFolder::SetRoots({ m_Temp, fs::path(QUILLORY_BUILD_DIR) / "resources",
            fs::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
        m_BundleSource.emplace([](std::string_view bundle, std::string_view asset) {
            return engine::ReadWholeFile(fs::path(QUILLORY_BUILD_DIR) / "bundles" / std::string(bundle) / std::string(asset));
        });

        engine::AppOptions options;
        options.Language = "English";
        engine::AppOptions::SetCurrent(options);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true));
        auto bundleTexts = engine::ReadWholeFile(kScripts() / "STRING_SERVER.json");
        ASSERT_TRUE(bundleTexts);
        ASSERT_TRUE(game::TextManager::Instance().LoadBundleTextFile(*bundleTexts));
        game::TableManager::Instance()->LoadDefaultBundles(Tables(ReplacedTables()));
        game::ServerTableManager::Instance()->LoadServerTables(Tables(ReplacedTables()));
        Data().SetServerData();
        Data().SetUserDataLocal();

        m_RecordedSounds.emplace(m_Sounds);
        game::UIToast::m_Depth = game::UIToast::m_Count = game::UIToast::m_DisposeCount = 0;
        game::UICurrencySalePopUp::kIS_SHOW = false;
        game::PoolManager::Instance()->Initialization(game::kTAG::UIRoot);
        game::PoolManager::Instance()->Create<game::UIPopUp>(game::Constants::kPREFAB_UI_POPUP, 1);
        game::PoolManager::Instance()->Create<game::UIToast>(game::Constants::kPREFAB_UI_COMMON_TOAST, 1);
        ConnectDoors();
    }
    void TearDown() override
    {
        m_DoorLinks.reset();
        game::PublisherSdk::SetOutcome(std::nullopt);
        m_RecordedSounds.reset();
        m_BundleSource.reset();
        ShellTest::TearDown();
        game::TextManager::DisposeObject();
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        m_Clock.reset();
    }

    static fs::path kScripts() { return fs::path(QUILLORY_SOURCE_DIR) / "assets/bundles/scripts/Scripts"; }
    /// The shipped tables, some replaced by the test.
    static game::TableTextSource Tables(std::map<game::kTABLE, std::string> replaced = {})
    {
        return [replaced = std::move(replaced)](game::kTABLE table) -> std::optional<std::string> {
            if (auto it = replaced.find(table); it != replaced.end())
                return it->second;
            return engine::ReadWholeFile(kScripts() / (std::string(engine::EnumName(table)) + ".json"));
        };
    }
    virtual std::map<game::kTABLE, std::string> ReplacedTables() const { return {}; }

    /// The lobby's doors of this test: each records its call as "Door:argument" in m_Doors;
    /// entering a story starts it at once and no rewards wait (unless the test sets its own); the
    /// pages do nothing.
    class RecordedDoors : public game::LobbyLinks {
    public:
        explicit RecordedDoors(LobbyTest& test) : m_Test(test) { }
        /// A test's own story entry and rewards of the last clear, used instead when set.
        std::function<void(Callback started)> m_EnterStory;
        std::function<std::optional<game::DataManager::ItemQueue>()> m_TakeClearRewards;

        void EnterStory(Callback started) override
        {
            if (m_EnterStory)
                return m_EnterStory(std::move(started));
            m_Test.m_Doors.push_back("EnterStory");
            if (started)
                started();
        }
        void ShowItemPopup(game::DataManager::ItemQueue q) override { m_Test.m_Doors.push_back("ShowItemPopup:" + std::to_string(q.size())); }
        std::optional<game::DataManager::ItemQueue> TakeClearRewards() override
        {
            return m_TakeClearRewards ? m_TakeClearRewards() : std::nullopt;
        }
        void PushPage(std::string_view page, engine::Node* parent) override
        {
            m_Test.m_Doors.push_back("PushPage:" + std::string(page) + (parent ? ":" + parent->Name() : ":none"));
        }
        void ShowPage(std::string_view, bool) override { }
        void OpenScreen(std::string_view screen, Callback closed) override
        {
            m_Test.m_Doors.push_back("OpenScreen:" + std::string(screen));
            m_Test.m_LastClosed = std::move(closed);
        }
        void OpenShop(std::string_view tab, Callback closed) override
        {
            m_Test.m_Doors.push_back("OpenShop:" + std::string(tab));
            m_Test.m_LastClosed = std::move(closed);
        }
        void OpenSpecialSelector(const game::DirectionData& d) override { m_Test.m_Doors.push_back("OpenSpecialSelector:" + std::to_string(d.INDEX)); }

    private:
        LobbyTest& m_Test;
        game::Installed<game::LobbyLinks>::Scope m_Installed { *this };
    };
    void ConnectDoors() { m_DoorLinks.emplace(*this); }
    /// A reader past the tutorial and the first episode whose attendance of today is taken, so the
    /// start of the lobby goes straight to the event popups.
    void SetReturningReader(int32_t scene)
    {
        game::UserData& user = *Data().UserData();
        user.TUTORIAL = 1;
        user.STORY.SCENE_NUMBER = scene;
        user.ATTENDANCE.DT = kNow;
    }
    bool Opened(const std::string& door) const { return std::find(m_Doors.begin(), m_Doors.end(), door) != m_Doors.end(); }
    void Frames(int count, float dt = 1.f / 60.f)
    {
        for (int i = 0; i < count; ++i)
            Step(dt);
    }
    game::DataManager& Data() { return *game::DataManager::Instance(); }

    std::optional<testsupport::PinnedClock> m_Clock;
    std::vector<std::string> m_Sounds;
    std::optional<testsupport::RecordedSounds> m_RecordedSounds;
    std::optional<testsupport::TestBundleSource> m_BundleSource;
    /// The doors' calls, in order.
    std::vector<std::string> m_Doors;
    std::optional<RecordedDoors> m_DoorLinks;
    game::LobbyLinks::Callback m_LastClosed;
};

}
