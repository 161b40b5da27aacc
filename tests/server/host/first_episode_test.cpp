// The game against quillory-server as its own process on 127.0.0.1: a fresh device (a data folder of
// its own, the server given as on the command line) starts the game, signs in, and plays the first
// episode of the shipped content through the title, the lobby, the name popup, the story screens
// and the choice screen, unpaced with a fixed frame time. Every operation with a request goes to the
// server, which learns the player only from those requests; at the end the server's record, read
// from its store, is the device's for all that the requests carry. On SQLite and on PostgreSQL.
#include "../../screens/StartUpFixture.h"
#include "GameServerFixture.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/InventoryRules.h"
#include "screens/UIInputName.h"
#include "server/DeviceSigner.h"
#include "server/FirebaseManager.h"
#include "server/NetworkManager.h"
#include "server/host/RecordStore.h"
#include "story/StoryManager.h"
#include "story/UISelectSlot.h"
#include "story/UIStoryOption.h"
#include "shell/UINetworkProgress.h"
#include "support/Process.h"
#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using servertest::kSTORE;

/// The first episode of the shipped content, its choice that promises favour, and what it gives.
constexpr int32_t kFIRST_EPISODE = 20001;
constexpr int32_t kFAVOUR_CHOICE = 100101;
constexpr int32_t kFAVOUR_CHARACTER = 2;
constexpr int32_t kFAVOUR_QTY = 10;
constexpr int32_t kCLEAR_GEMS = 20;

/// quillory-server in a process of its own on a free port of 127.0.0.1 (it binds port 0 and prints
/// the port it got), over a SQLite file in `folder` or the PostgreSQL database `postgres`.
class ServerProcess {
public:
    ServerProcess(const fs::path& folder, const std::string& postgres)
    {
        const fs::path log = folder / "server.log";
        std::map<std::string, std::string> env { { "QUILLORY_ADMIN_KEY", "first-episode-admin" } };
        if (!postgres.empty())
            env["QUILLORY_POSTGRES"] = postgres;
        m_Process = std::make_unique<testsupport::BackgroundProcess>(
            std::vector<std::string> { QUILLORY_SERVER_BINARY, "--host", "127.0.0.1", "--port", "0", "--sqlite",
                (folder / "players.db").string(), "--resources", QUILLORY_SOURCE_DIR "/assets/resources" },
            env, log.string());
        // Bounded: a server that never says where it listens fails the test instead of hanging it.
        const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
        for (int i = 0; i < 1500 && m_Port == 0; ++i) {
            std::ifstream file(log);
            std::string text((std::istreambuf_iterator<char>(file)), {});
            if (std::smatch found; std::regex_search(text, found, listening))
                m_Port = std::stoi(found[1]);
            else if (!m_Process->Running())
                m_Error = "quillory-server stopped: " + text;
            if (!m_Error.empty())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (m_Port == 0)
            m_Error = "quillory-server did not say where it listens";
    }
    const std::string& Error() const { return m_Error; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

private:
    std::unique_ptr<testsupport::BackgroundProcess> m_Process;
    int m_Port { 0 };
    std::string m_Error;
};

class FirstEpisodeOnServerTest : public startup::StartUpTest, public testing::WithParamInterface<kSTORE> {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        m_ServerDir = m_Dir.string() + "-server";
        fs::remove_all(m_ServerDir);
        fs::create_directories(m_ServerDir);
        if (GetParam() == kSTORE::Postgres) {
            m_Postgres.emplace();
            if (!m_Postgres->Started())
                GTEST_SKIP() << "PostgreSQL cannot run here: " << m_Postgres->Error();
        }
        const std::string connection = m_Postgres ? m_Postgres->Connection() : "";
        m_Server.emplace(m_ServerDir, connection);
        ASSERT_EQ(m_Server->Error(), "");
        m_Store = m_Postgres ? game::host::OpenPostgresStore(connection) : game::host::OpenSqliteStore((m_ServerDir / "players.db").string());
        ASSERT_NE(m_Store, nullptr);
        // As `--server URL` on the command line does.
        engine::AppOptions options = engine::AppOptions::Current();
        options.Server = m_Server->Url();
        engine::AppOptions::SetCurrent(options);
    }
    void TearDown() override
    {
        StartUpTest::TearDown();
        m_Store.reset();
        m_Server.reset();
        m_Postgres.reset();
        fs::remove_all(m_ServerDir);
    }

    std::optional<game::UserData> ServerRecord(const std::string& uuid)
    {
        auto session = m_Store->Begin();
        bool failed = false;
        std::optional<game::host::PlayerRow> row = session ? session->LoadPlayer(uuid, failed) : std::nullopt;
        auto json = row ? engine::ParseJson(row->Record) : std::nullopt;
        game::UserData user;
        if (!json || !engine::ReadRecord(*json, user))
            return std::nullopt;
        return user;
    }

    /// A touch in the middle of the story screen: it completes the typing, the next one advances.
    void Tap()
    {
        Step([] { engine::Input::FeedPointerDown({ 360, 700 }); });
        Step([] { engine::Input::FeedPointerUp({ 360, 700 }); });
    }
    /// Whether a request is on its way (its overlay shows).
    bool Busy() { return GM().IsActive<game::UINetworkProgress>(); }
    /// The shown answer slot of choice `index`, or null.
    game::UISelectSlot* ShownChoice(int32_t index) const
    {
        for (game::UISelectSlot* slot : m_Scene->FindComponents<game::UISelectSlot>())
            if (slot->GetNode()->ActiveInHierarchy() && slot->GetData().SELECT_INDEX == index)
                return slot;
        return nullptr;
    }

    fs::path m_ServerDir;
    std::optional<servertest::PostgresInstance> m_Postgres;
    std::optional<ServerProcess> m_Server;
    std::unique_ptr<game::host::RecordStore> m_Store;
};

/// What the requests carry of a record (see servertest::Carried), less what the device sets on its
/// own without a request: the sign-in's stamps, and the mission row the lobby picks for a record
/// without one, which the server learns when that mission starts.
game::UserData Carried(game::UserData user, const std::list<int32_t>* newIllust)
{
    user.ACTIVE_DT = user.CRDT = user.DT = 0;
    user.MISSION = {};
    return servertest::Carried(std::move(user), newIllust);
}

}

TEST_P(FirstEpisodeOnServerTest, AFreshPlayerPlaysTheFirstEpisodeAndTheServerKeepsTheSameRecord)
{
    StartToTitle();
    ASSERT_TRUE(game::NetworkManager::Instance()->Transport().HasServer()) << "the run did not take the server";
    const std::string uuid = game::FirebaseManager::GetUUID();
    EXPECT_FALSE(ServerRecord(uuid)) << "the server knows nobody before the first request";

    // Touch-to-start: a new player goes through the lobby straight into the first episode, asked for a
    // name first. Taps go through the lines; the choice takes the answer that promises favour, which the
    // server holds back until the clear. Wall time bounds the run, since the answers come over the network.
    Title()->OnTouchStart();
    game::DataManager& data = *game::DataManager::Instance();
    bool named = false, chose = false;
    auto finished = [&] { return data.IsClearStory(kFIRST_EPISODE) && !Busy() && !GM().HasKey<game::UIStoryOption>(); };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!finished() && std::chrono::steady_clock::now() < deadline) {
        if (Busy()) {
            // A request is on its way: frames go on, as on a phone, while the answer comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (auto* name = GM().GetObject<game::UIInputName>(); name && GM().IsActive<game::UIInputName>()) {
            if (ShownPopup()) {
                PressPopupButton(1);
            } else if (!named) {
                name->OnTouchSubmit("Mina");
                named = true;
            }
        } else if (game::UISelectSlot* choice = ShownChoice(kFAVOUR_CHOICE); choice && !chose) {
            choice->OnTouch();
            chose = true;
        } else if (GM().HasKey<game::UIStoryOption>()) {
            Tap();
        }
        Step();
    }
    EXPECT_TRUE(named) << "the name popup was never shown";
    EXPECT_TRUE(chose) << "the choice was never shown";
    ASSERT_TRUE(finished()) << "the clear never came back from the server";

    const game::UserData& device = *data.UserData();
    std::optional<game::UserData> server = ServerRecord(uuid);
    ASSERT_TRUE(server) << "the server never created the player";
    EXPECT_TRUE(game::DeviceSigner::HasSecret()) << "the device keeps the secret of its first answer";
    // The server knows what only the requests told it: the clear with the choice, the favour it gave.
    ASSERT_EQ(server->STORY.CLEAR.size(), 1u);
    EXPECT_EQ(server->STORY.CLEAR[0].INDEX, kFIRST_EPISODE);
    EXPECT_EQ(server->STORY.CLEAR[0].SELECT, (std::vector<int32_t> { kFAVOUR_CHOICE }));
    EXPECT_EQ(game::rules::GetFavor(*server, kFAVOUR_CHARACTER), kFAVOUR_QTY);
    EXPECT_EQ(game::rules::GetItemQty(*server, game::Constants::kITEM_CASH), kCLEAR_GEMS);
    EXPECT_EQ(Carried(device, &data.ListOfNewIllust()), Carried(*server, nullptr));
    EXPECT_EQ(server->NAME, "Mina") << "the typed name reached the server";
    std::optional<game::UserData> saved = datatest::StoredRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Carried(*saved, nullptr), Carried(device, nullptr)) << "the device keeps the merged answers for its next start";
    // Nothing on the way was refused or failed (the content's own gaps are not this test's).
    for (const char* link : { "ServerTransport", "NetworkManager", "DataManager", "DeviceSigner" })
        EXPECT_FALSE(m_Log.Contains(engine::LogLevel::Error, link)) << link;
    EXPECT_FALSE(m_Log.Contains(engine::LogLevel::Warning, "the server answered the error"));
}

INSTANTIATE_TEST_SUITE_P(Stores, FirstEpisodeOnServerTest, testing::Values(kSTORE::Sqlite, kSTORE::Postgres),
    [](const auto& info) { return std::string(engine::EnumName(info.param)); });
