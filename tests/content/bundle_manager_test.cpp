// The bundle update on real archives made by the packer, in local mode (file:// of the packaged
// folder) and in server mode (the packaged folder served over HTTP by a server on 127.0.0.1): first
// run, cached run, one changed bundle, damaged downloads and cached files, and broken index,
// manifest and bundle files. Every case also checks that no half-loaded set is handed out.
#include "BundleTestSupport.h"
#include "engine/assets/TempFolder.h"
#include "content/BundleName.h"
#include "engine/assets/BundleArchiveWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Log.h"
#include "shell/ResourceManager.h"
#include "support/TestHttpServer.h"
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

using game::BundleManager;
using Result = BundleManager::kRESULT_TYPE;
using namespace bundletest;

namespace {

// Entry names inside an archive start with this, followed by the source path without its first
// folder, which names the bundle: sources/scripts/Scripts/Story/EP01.json is read from "scripts"
// as this prefix + "Scripts/Story/EP01.json".
constexpr const char* kPrefix = "Assets/Editor Default Resources/BundleResources/";
// Shows up as a folder twice: in the served path /AOS/7/ and in the data folder, where the
// manifest's origin is noted.
constexpr int32_t kVersion = 7;
// The whole set, one for each kBUNDLE value from 0 to 9. SetUp writes sources for only three of
// them, yet the packed folder holds a file for all ten.
constexpr std::size_t kBundleCount = 10;

enum class Mode { Local, Server };

void PrintTo(Mode mode, std::ostream* os) { *os << (mode == Mode::Local ? "Local" : "Server"); }

class BundleManagerTest : public TempFolderTest, public testing::WithParamInterface<Mode> {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Packaged = m_Folder / "packaged";
        m_Android = m_Packaged / "Android";
        // The device folders are process-wide; the old values are kept so that TearDown can put
        // them back for other tests.
        m_OldData = engine::Device::DataFolder();
        m_OldPackaged = engine::Device::PackagedContentFolder();
        engine::Device::SetDataFolder((m_Folder / "data").string());
        engine::Device::SetPackagedContentFolder(m_Packaged.string());
        engine::Time::Reset();
        engine::Scene::SetCurrent(&m_Scene);

        WriteSource("scripts/Scripts/STRING_SERVER.json", R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"One"}}])");
        WriteSource("scripts/Scripts/Story/EP01.json", R"([{"STEP":1}])");
        // A PNG signature followed by filler: not a decodable picture, which is enough because the
        // tests compare bytes only.
        WriteSource("bg/Textures/BG/Room.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(4000, '\x07'));
        WriteSource("sfx/Sounds/Tap.ogg", std::string(2000, '\x11'));
        RePack();

        if (GetParam() == Mode::Server) {
            m_Server = std::make_unique<test::TestHttpServer>([this](httplib::Server& server) {
                // The manager appends AOS/<version>/ to its base address, so mounting the packed
                // folder there makes /AOS/7/scripts answer with the file "scripts".
                server.set_mount_point("/AOS/" + std::to_string(kVersion), m_Android.string());
                server.set_logger([this](const httplib::Request& request, const httplib::Response&) {
                    // The logger runs on the server's threads while the test reads the list on its
                    // own, hence the lock.
                    std::lock_guard lock(m_RequestsLock);
                    m_Requests.push_back(request.path);
                });
            });
        }
    }
    void TearDown() override
    {
        // Asking HasInstance first avoids creating a manager merely to dispose of it. Both
        // managers go before the server and the folders they work with.
        if (BundleManager::HasInstance())
            BundleManager::Instance()->DisposeObject();
        if (game::PacketManager::HasInstance())
            game::PacketManager::Instance()->DisposeObject();
        // Stopped explicitly because m_Requests and its lock are declared after the server: left
        // to the destructors, they would be destroyed first while a server thread could still log
        // into them.
        m_Server.reset();
        engine::Scene::SetCurrent(nullptr);
        engine::Device::SetDataFolder(m_OldData);
        engine::Device::SetPackagedContentFolder(m_OldPackaged);
        TempFolderTest::TearDown();
    }

    void WriteSource(const std::string& relative, const std::string& bytes) { WriteFile(m_Folder / "sources" / relative, bytes); }
    // Packs into the folder the server has mounted, so a running server hands out the new files at
    // once.
    void RePack() { ASSERT_EQ(Pack(m_Folder / "sources", m_Android), 0); }

    /// One whole update as the download screen runs it.
    UpdateRun Update()
    {
        UpdateRun run;
        // Local mode gets an empty address, since the packaged folder is then the source.
        run.Start(kVersion, GetParam() == Mode::Server, m_Server ? m_Server->Url("/") : "");
        EXPECT_TRUE(run.Run(m_Scene)) << "the update did not finish";
        return run;
    }
    /// As the restart does: the loaded bundles go, the cache stays.
    void Restart() { BundleManager::Instance()->DisposeObject(); }

    std::string Hash(const std::string& bundle) const { return engine::ContentHash::Of(ReadFile(m_Android / bundle)).ToHex(); }
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(m_RequestsLock);
        return m_Requests;
    }
    /// Rewrites the index after a packaged file was replaced, as if the packer had made it.
    void SetIndexMember(const std::string& key, const nlohmann::json& value) { bundletest::SetIndexMember(m_Android, key, value); }
    fs::path CachedFile(const std::string& bundle) { return m_Folder / "data" / "cache" / bundle / Hash(bundle); }
    /// Every bundle of the set is loaded and serves its entries byte for byte, also through the
    /// resource manager in Server mode.
    void ExpectAllLoaded()
    {
        auto* manager = BundleManager::Instance();
        EXPECT_EQ(manager->LoadedCount(), kBundleCount);
        EXPECT_EQ(manager->LoadBundleObject("scripts", std::string(kPrefix) + "Scripts/Story/EP01.json"), R"([{"STEP":1}])");
        game::AssetBundleSetting setting;
        setting.m_BundleType = game::AssetBundleSetting::kBUNDLE_TYPE::Server;
        game::ResourceManager::Instance()->SetSetting(setting);
        EXPECT_EQ(game::ResourceManager::Instance()->LoadBundle(game::kBUNDLE::BG, "Textures/BG/Room", ".png"),
            ReadFile(m_Folder / "sources/bg/Textures/BG/Room.png"));
        EXPECT_EQ(game::ResourceManager::Instance()->LoadBundleJson(game::kBUNDLE::Scripts, "Scripts/STRING_SERVER"),
            R"([{"INDEX":1,"SCRIPT":{"ENGLISH":"One"}}])");
    }

    fs::path m_Packaged, m_Android;
    std::string m_OldData, m_OldPackaged;
    engine::Scene m_Scene;
    std::unique_ptr<test::TestHttpServer> m_Server;
    std::mutex m_RequestsLock;
    std::vector<std::string> m_Requests;
    // Collects over the whole test, so a test that runs several cases must clear it between them.
    engine::LogCapture m_Log;
};

TEST_P(BundleManagerTest, FirstRunDownloadsEveryBundleThenASecondRunOnlyLoadsFromTheCache)
{
    // Three passes over the same content: empty cache, full cache with nothing loaded, and
    // everything loaded.
    UpdateRun first = Update();
    ASSERT_FALSE(first.m_Failed);
    ASSERT_FALSE(first.m_Results.empty());
    EXPECT_EQ(first.m_Results.front(), Result::NeedToAll);
    // Each download, then each load, reports one step.
    EXPECT_EQ(std::count(first.m_Results.begin(), first.m_Results.end(), Result::ProceedToTheNext), 2 * kBundleCount);
    ExpectAllLoaded();
    for (auto kind : { game::kBUNDLE::Scripts, game::kBUNDLE::ScreenEffect })
        EXPECT_TRUE(fs::exists(CachedFile(game::BundleName(kind))));
    EXPECT_TRUE(m_Log.Contains("DownloadBundlePacket : " + BundleManager::Instance()->GetURL() + "scripts\nHash : " + Hash("scripts")));
    EXPECT_TRUE(m_Log.Contains("[ BundleManager::ResBundleDownload ] : scripts"));
    EXPECT_TRUE(m_Log.Contains("[ BundleManager::ResBundleLoad ] : scripts"));
    // Where the manifest came from is noted under the bundle version.
    EXPECT_EQ(ReadFile(m_Folder / "data" / std::to_string(kVersion) / "Android"), BundleManager::Instance()->GetURL() + "Android");

    Restart();
    // The list only grows, so its size now marks where the second run's requests begin.
    std::size_t requestsBefore = Requests().size();
    UpdateRun second = Update();
    ASSERT_FALSE(second.m_Failed);
    EXPECT_EQ(second.m_Results.front(), Result::None);
    // Ten steps instead of twenty: the loads remain and the downloads are gone.
    EXPECT_EQ(std::count(second.m_Results.begin(), second.m_Results.end(), Result::ProceedToTheNext), kBundleCount);
    ExpectAllLoaded();
    if (m_Server) {
        // Only the index crosses the network: the manifest and every bundle come from the cache.
        auto requests = Requests();
        EXPECT_EQ(std::vector<std::string>(requests.begin() + requestsBefore, requests.end()),
            std::vector<std::string> { "/AOS/7/BundleData.json" });
    }

    // With everything loaded already, nothing is left to do.
    UpdateRun third = Update();
    // No Restart came before this pass, so the bundles are still loaded. The one result leads
    // UpdateRun to StartLoad, which finds no load packets and completes.
    EXPECT_EQ(third.m_Results, std::vector<Result> { Result::AlreadyAllExist });
}

TEST_P(BundleManagerTest, OneChangedBundleIsTheOnlyOneDownloadedAndReplacesItsOldVersion)
{
    ASSERT_TRUE(Update().m_Complete);
    // Kept before the repack, since Hash reads whatever file is there at the time.
    const std::string oldHash = Hash("scripts");
    Restart();
    // One source file changes. The single download expected below also relies on the packer
    // producing identical bytes for the nine untouched bundles.
    WriteSource("scripts/Scripts/Story/EP01.json", R"([{"STEP":2}])");
    RePack();
    if (m_Server)
        m_Requests.clear();

    UpdateRun run = Update();
    ASSERT_TRUE(run.m_Complete);
    EXPECT_EQ(run.m_Results.front(), Result::NeedToPart);
    EXPECT_EQ(BundleManager::Instance()->LoadBundleObject("scripts", std::string(kPrefix) + "Scripts/Story/EP01.json"), R"([{"STEP":2}])");
    // Exactly one version remains, so the old file was removed when the new one was stored.
    EXPECT_EQ(engine::BundleCache(m_Folder / "data").Versions("scripts"), std::vector<std::string> { Hash("scripts") });
    // Guards the test itself: with equal hashes nothing would have changed and the checks above
    // would prove little.
    EXPECT_NE(oldHash, Hash("scripts"));
    if (m_Server) {
        // The index, the new manifest and the one changed bundle.
        EXPECT_EQ(Requests(), (std::vector<std::string> { "/AOS/7/BundleData.json", "/AOS/7/Android", "/AOS/7/scripts" }));
    }
}

TEST_P(BundleManagerTest, ADownloadThatDoesNotMatchItsHashIsNeverCachedOrLoaded)
{
    // The packaged file is damaged after the manifest named its hash.
    std::string bytes = ReadFile(m_Android / "scripts");
    const std::string hash = Hash("scripts");
    bytes[bytes.size() / 2] ^= 0x5a;
    WriteFile(m_Android / "scripts", bytes);

    UpdateRun run = Update();
    ASSERT_TRUE(run.m_Failed);
    EXPECT_EQ(run.m_Results.front(), Result::NeedToAll);
    EXPECT_EQ(run.m_Results.back(), Result::Error);
    EXPECT_TRUE(engine::BundleCache(m_Folder / "data").Versions("scripts").empty());
    EXPECT_FALSE(fs::exists(m_Folder / "data" / "cache" / "scripts" / hash));
    EXPECT_EQ(BundleManager::Instance()->LoadedCount(), 0u);
    EXPECT_TRUE(m_Log.Contains("[ BundleManager]::ResBundleDownload ] scripts, Clear Bundle = false"));
    EXPECT_EQ(BundleManager::Instance()->LastFailure().m_Kind, game::kBUNDLE_FAILURE::Damaged);
    EXPECT_EQ(BundleManager::Instance()->LastFailure().m_BundleName, "scripts");
    // The failure abandoned the queue: nothing of that pass runs on.
    EXPECT_EQ(game::PacketManager::Instance()->QueueCount(), 0u);
}

TEST_P(BundleManagerTest, ADamagedCachedBundleIsDeletedAndFetchedAgainOnTheNextPass)
{
    ASSERT_TRUE(Update().m_Complete);
    Restart();
    const fs::path cached = CachedFile("bg");
    std::string bytes = ReadFile(cached);
    bytes[bytes.size() / 3] ^= 0x01;
    WriteFile(cached, bytes);

    UpdateRun damaged = Update();
    ASSERT_TRUE(damaged.m_Failed);
    EXPECT_FALSE(fs::exists(cached));
    EXPECT_TRUE(m_Log.Contains("[ BundleManager::ResBundleLoad ] bg, Clear Bundle = true"));
    EXPECT_EQ(BundleManager::Instance()->LastFailure().m_Kind, game::kBUNDLE_FAILURE::Damaged);
    EXPECT_FALSE(BundleManager::Instance()->IsLoaded("bg"));

    // The next pass fetches just that bundle; loads still queued from the failed pass change nothing.
    UpdateRun again = Update();
    ASSERT_TRUE(again.m_Complete);
    EXPECT_EQ(again.m_Results.front(), Result::NeedToPart);
    ExpectAllLoaded();
}

TEST_P(BundleManagerTest, BrokenContentFilesFailTheUpdateWithAnErrorNamingTheFileAndWhatFailed)
{
    using Failure = game::kBUNDLE_FAILURE;
    struct Case {
        const char* m_Name;
        std::function<void()> m_Break;
        const char* m_Logged;
        Failure m_Kind;
        const char* m_Bundle;
    };
    const Case cases[] = {
        { "truncated index", [&] {
              std::string index = ReadFile(m_Android / "BundleData.json");
              WriteFile(m_Android / "BundleData.json", index.substr(0, index.size() / 2));
          }, "BundleData.json: not JSON", Failure::BadList, "BundleData.json" },
        { "index not an object", [&] { WriteFile(m_Android / "BundleData.json", "[1,2]"); }, "BundleData.json: not an object",
          Failure::BadList, "BundleData.json" },
        { "index hash not 32 hex digits", [&] { SetIndexMember("HASH", "12ab"); }, "\"HASH\" is missing or not 32 hex digits",
          Failure::BadList, "BundleData.json" },
        { "missing index", [&] { fs::remove(m_Android / "BundleData.json"); }, "BundleData.json", Failure::Unreachable, "BundleData.json" },
        { "index size beyond a double", [&] {
              std::string index = ReadFile(m_Android / "BundleData.json");
              WriteFile(m_Android / "BundleData.json", "{\"VERSION\":1e999," + index.substr(1));
          }, "BundleData.json: not JSON (line 1, column 16: number overflow", Failure::BadList, "BundleData.json" },
        { "manifest hash beyond a double", [&] {
              engine::BundleArchiveWriter writer;
              writer.Add("AssetBundleManifest", R"({"atlas":1e999})");
              ASSERT_TRUE(writer.WriteTo(m_Android / "Android"));
              SetIndexMember("HASH", Hash("Android"));
          }, "\"AssetBundleManifest\" is not JSON (line 1, column 14: number overflow", Failure::BadList, "Android" },
        { "manifest without its list", [&] {
              engine::BundleArchiveWriter writer;
              writer.Add("Something Else", "{}");
              ASSERT_TRUE(writer.WriteTo(m_Android / "Android"));
              SetIndexMember("HASH", Hash("Android"));
          }, "Android: no entry \"AssetBundleManifest\"", Failure::BadList, "Android" },
        { "manifest hash not hex", [&] {
              engine::BundleArchiveWriter writer;
              writer.Add("AssetBundleManifest", R"({"atlas":"zz"})");
              ASSERT_TRUE(writer.WriteTo(m_Android / "Android"));
              SetIndexMember("HASH", Hash("Android"));
          }, "the hash of \"atlas\" is not 32 hex digits", Failure::BadList, "Android" },
        { "missing bundle file", [&] { fs::remove(m_Android / "sfx"); }, "sfx", Failure::Unreachable, "sfx" },
        // Not a zip, yet what the manifest names: it passes the hash and fails to open.
        { "bundle not an archive", [&] { ServeAsListed(m_Android, "atlas", "plain text, not an archive"); },
          "not a zip archive", Failure::Refused, "atlas" },
        { "truncated bundle", [&] { ServeAsListed(m_Android, "scripts", TruncatedArchive(m_Android / "scripts")); },
          "not a zip archive", Failure::Refused, "scripts" },
        { "bundle with an entry path leaving the cache", [&] { ServeAsListed(m_Android, "etc", EscapingArchive()); },
          "refused entry name \"../../escape.txt\"", Failure::Refused, "etc" },
    };
    const fs::path pristine = m_Folder / "pristine";
    fs::copy(m_Android, pristine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        fs::remove_all(m_Android);
        fs::copy(pristine, m_Android);
        fs::remove_all(m_Folder / "data");
        c.m_Break();
        m_Log.Clear();
        UpdateRun run = Update();
        EXPECT_TRUE(run.m_Failed);
        EXPECT_EQ(run.m_Results.back(), Result::Error);
        EXPECT_TRUE(m_Log.Contains(c.m_Logged));
        EXPECT_LT(BundleManager::Instance()->LoadedCount(), kBundleCount) << "no complete set from broken content";
        // What the download screen tells the player.
        EXPECT_EQ(BundleManager::Instance()->LastFailure().m_Kind, c.m_Kind);
        EXPECT_EQ(BundleManager::Instance()->LastFailure().m_BundleName, c.m_Bundle);
        if (c.m_Kind == Failure::Refused) {
            // Removed from the cache, so the next pass fetches it again; the others stay cached.
            EXPECT_TRUE(engine::BundleCache(m_Folder / "data").Versions(c.m_Bundle).empty());
            EXPECT_FALSE(engine::BundleCache(m_Folder / "data").Versions("bg").empty());
        }
        Restart();
    }
}

TEST_P(BundleManagerTest, AssetsOfBundlesThatAreNotLoadedAreRefusedByName)
{
    ASSERT_TRUE(Update().m_Complete);
    auto* manager = BundleManager::Instance();
    // Bundle names are lower case; ResourceManager lower-cases before asking.
    EXPECT_EQ(manager->LoadBundleObject("Scripts", std::string(kPrefix) + "Scripts/Story/EP01.json"), std::nullopt);
    EXPECT_TRUE(m_Log.Contains("[ AssetBundleManager::LoadBundleObject ] : not found bundle Scripts : " + std::string(kPrefix) + "Scripts/Story/EP01.json"));
    // Here the bundle is loaded and only the entry is missing; the answer is nullopt as well.
    EXPECT_EQ(manager->LoadBundleObject("scripts", std::string(kPrefix) + "Scripts/Story/EP99.json"), std::nullopt);
    Restart();
    // The restart unhooks the resource manager from the dropped bundles.
    EXPECT_EQ(game::ResourceManager::Instance()->LoadBundle(game::kBUNDLE::Scripts, "Scripts/Story/EP01", ".json"), std::nullopt);
}

TEST_P(BundleManagerTest, AnEntryLargerThanItsKindMayBeIsRefusedByNameBeforeItIsInflated)
{
    // 17 MB of blanks in a table pack into a few kilobytes: a small bundle must not make the game
    // read them. The rest of the bundle serves as before.
    const std::string table = "Scripts/WHITESPACE.json";
    WriteSource("scripts/" + table, "[" + std::string(17 << 20, ' ') + "]");
    RePack();
    ASSERT_TRUE(Update().m_Complete);
    m_Log.Clear();
    EXPECT_EQ(BundleManager::Instance()->LoadBundleObject("scripts", kPrefix + table), std::nullopt);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "entry " + std::string(kPrefix) + table)) << "the refusal names the file";
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "more than the limit of 16777216"));
    EXPECT_EQ(BundleManager::Instance()->LoadBundleObject("scripts", std::string(kPrefix) + "Scripts/Story/EP01.json"), R"([{"STEP":1}])");
}

TEST_P(BundleManagerTest, SizesOfPendingDownloadsComeFromTheIndex)
{
    // A bundle the index gives no size counts 0 bytes.
    auto index = nlohmann::ordered_json::parse(ReadFile(m_Android / "BundleData.json"));
    // Only the size goes; the bundle stays in the manifest, so it is still counted among the ten
    // pending downloads.
    index["BUNDLE_SIZE"].erase("bg");
    WriteFile(m_Android / "BundleData.json", index.dump());
    auto* manager = BundleManager::Instance();
    manager->Initialization(kVersion, GetParam() == Mode::Server, m_Server ? m_Server->Url("") : "");
    std::vector<Result> results;
    // Driven by hand because UpdateRun would start the downloads on NeedToAll; this callback only
    // records, so the queue can be inspected while still pending.
    manager->ReqBundleData("BundleData.json", false, [&](Result r) { results.push_back(r); });
    // A bound in real time: if no result comes, the ASSERT after the loop reports it instead of
    // the test hanging.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (results.empty() && std::chrono::steady_clock::now() < until)
        Frame(m_Scene);
    ASSERT_EQ(results, std::vector<Result> { Result::NeedToAll });
    auto sizes = manager->GetDownloadSizes();
    ASSERT_EQ(sizes.size(), kBundleCount);
    int64_t total = 0;
    for (std::size_t i = 0; i < kBundleCount; ++i) {
        // The sizes come in the order of the kBUNDLE values, so index i is matched with the name
        // of value i.
        std::string name = game::BundleName(game::kBUNDLE(int(i)));
        EXPECT_EQ(sizes[i], name == "bg" ? 0 : int64_t(fs::file_size(m_Android / name))) << name;
        total += sizes[i];
    }
    // The total is given in units of 1024 × 1024 = 1048576 bytes: 524288 bytes would read as 0.5.
    EXPECT_DOUBLE_EQ(manager->GetDownloadSize(), double(total) / 1048576.0);
}

// Needs no packed content or server, since only Initialization is called and no update is
// requested.
TEST(BundleManagerSetup, ServerModeWithoutAnAddressChangesNothing)
{
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::LogCapture log;
    auto* manager = BundleManager::Instance();
    manager->Initialization(3, true, "http://127.0.0.1:1/base");
    // Base address, platform folder and version are joined with slashes, including one at the end,
    // so a file name can be appended directly.
    EXPECT_EQ(manager->GetURL(), "http://127.0.0.1:1/base/AOS/3/");
    manager->Initialization(4, true, "");
    EXPECT_TRUE(log.Contains("[ BundleManager]::Initialization ] Empty URL"));
    EXPECT_EQ(manager->GetURL(), "http://127.0.0.1:1/base/AOS/3/");
    // Version 4 must not be taken over either; otherwise the manager would pair a new version with
    // the old address.
    EXPECT_EQ(manager->GetBundleVersion(), 3);
    // The manager is a singleton; disposing of it keeps version 3 and this address out of later
    // tests.
    manager->DisposeObject();
    engine::Scene::SetCurrent(nullptr);
}

// Every TEST_P above runs in both modes, and the generator ends the test names in /Local or
// /Server instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, BundleManagerTest, testing::Values(Mode::Local, Mode::Server),
    [](const testing::TestParamInfo<Mode>& info) { return info.param == Mode::Local ? "Local" : "Server"; });

}
