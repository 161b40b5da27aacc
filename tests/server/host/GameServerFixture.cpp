#include "GameServerFixture.h"
#include "server/FirebaseManager.h"
#include "support/TestHttpServer.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace servertest {

namespace {
std::string FindPostgresBin()
{
    // With an error code, a missing folder yields an empty iteration instead of an exception, and
    // the result is an empty string. If several versions are installed, the first one listed with
    // an initdb is taken, in no particular order.
    std::error_code error;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
        if (std::filesystem::exists(version.path() / "bin" / "initdb"))
            return (version.path() / "bin").string();
    return {};
}
}

// Works on a copy and levels out details, so that two records differing only in the temporary
// lists, the purchase times or the order of ILLUST come out equal; ILLUST 7, 3 becomes 3, 7.
game::UserData Carried(game::UserData user, const std::list<int32_t>* newIllust)
{
    user.STORY.TEMP_FAVOR.clear();
    user.STORY.TEMP_REWARD.clear();
    for (auto* list : { &user.STORY.PURCHASE_SELECT, &user.STORY.PURCHASE_STORY })
        for (game::IndexTimeData& entry : *list)
            entry.DT = 0;
    // Null keeps the record's own ILLUST, whereas an empty list clears it.
    if (newIllust)
        user.ILLUST.assign(newIllust->begin(), newIllust->end());
    std::ranges::sort(user.ILLUST);
    return user;
}

// Failures are left in m_Error rather than thrown, so the destructor still runs and removes a
// folder made before the failure.
PostgresInstance::PostgresInstance()
{
    m_Bin = FindPostgresBin();
    if (m_Bin.empty()) {
        m_Error = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb; Debian package postgresql)";
        return;
    }
    // mkdtemp writes the final name into this array, so it cannot be a string constant. The folder
    // is open to its owner only, hence the change of owner below when running as root.
    char folder[] = "/tmp/quillory-pg-XXXXXX";
    if (!mkdtemp(folder)) {
        m_Error = "cannot make a temporary folder";
        return;
    }
    m_Folder = folder;
    // The database server refuses to run as root: it runs as the package's own user then.
    if (geteuid() == 0 && std::system(("chown postgres " + m_Folder).c_str()) != 0) {
        m_Error = "cannot hand the temporary folder to the postgres user";
        return;
    }
    m_Port = test::UnusedPort();
    // Trust authentication lets Connection() do without a password, and --no-sync saves disk
    // flushes that data deleted after the test does not need.
    if (std::string failed = Run("initdb", "-D " + m_Folder + "/data -A trust -U postgres --no-sync"); !failed.empty()) {
        m_Error = failed;
        return;
    }
    // The Unix socket is placed in the temporary folder, so the server needs no write access to
    // the system's socket folder. The quotes around these options below keep them one argument for
    // the shell.
    const std::string options = "-p " + std::to_string(m_Port) + " -k " + m_Folder + " -c listen_addresses=127.0.0.1";
    if (std::string failed = Run("pg_ctl", "-D " + m_Folder + "/data -l " + m_Folder + "/server.log -w -o '" + options + "' start");
        !failed.empty()) {
        m_Error = failed;
        return;
    }
    m_Running = true;
}

PostgresInstance::~PostgresInstance()
{
    // An immediate stop skips the orderly shutdown, as the data is deleted next; the server has to
    // be down before its folder goes.
    if (m_Running)
        Run("pg_ctl", "-D " + m_Folder + "/data -m immediate -w stop");
    if (!m_Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
}

std::string PostgresInstance::Connection() const
{
    return "host=127.0.0.1 port=" + std::to_string(m_Port) + " user=postgres dbname=postgres connect_timeout=10";
}

// Returns an empty string on success, otherwise the tool's name and output. As root, only the tool
// runs as postgres; the redirection belongs to the outer shell.
std::string PostgresInstance::Run(const std::string& tool, const std::string& arguments) const
{
    const std::string log = m_Folder + "/" + tool + ".out";
    std::string command = m_Bin + "/" + tool + " " + arguments;
    if (geteuid() == 0)
        command = "runuser -u postgres -- " + command;
    if (std::system((command + " >" + log + " 2>&1").c_str()) == 0)
        return {};
    std::ifstream file(log);
    std::string text((std::istreambuf_iterator<char>(file)), {});
    return tool + " failed: " + text;
}

LiveGameServer::LiveGameServer(game::host::RecordStore& store, const game::GameTables& tables)
    : m_Service(store, { .Tables = &tables, .AdminKey = "test-admin-key", .Clock = [] { return game::UtilManagerExtension::TimeToMilliseconds(); } })
{
    game::host::ServeGame(m_Http, m_Service);
    // Each answer closes its connection: stopping would otherwise wait out the keep-alive time of
    // the device's idle connection (seconds per test). A keep-alive time of 0 would do it too, but the
    // library waits that long for a connection's first request as well, and closes one whose bytes are
    // a moment late: "Empty reply from server" on a busy machine.
    m_Http.set_keep_alive_max_count(1);
    m_Port = m_Http.bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { m_Http.listen_after_bind(); });
    while (!m_Http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LiveGameServer::~LiveGameServer()
{
    m_Http.stop();
    m_Thread.join();
}

// GTEST_SKIP and the ASSERT macros leave only this function, so a caller must not go on to use the
// server after a skip or failure.
void GameServerTest::StartServer(kSTORE kind)
{
    if (kind == kSTORE::Postgres) {
        m_Postgres.emplace();
        if (!m_Postgres->Started())
            GTEST_SKIP() << "PostgreSQL cannot run here: " << m_Postgres->Error();
        m_Store = game::host::OpenPostgresStore(m_Postgres->Connection());
    } else {
        std::string name = std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-"
            + testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have slashes in their names, which would read as folders: suite A/B
        // with test C/1 becomes A-B-C-1. The process id keeps parallel runs apart.
        std::ranges::replace(name, '/', '-');
        const std::string file = testing::TempDir() + "quillory-server-" + name + "-" + std::to_string(getpid()) + ".db";
        std::filesystem::remove(file);
        m_Store = game::host::OpenSqliteStore(file);
    }
    ASSERT_NE(m_Store, nullptr);
    m_Game = std::make_unique<LiveGameServer>(*m_Store, game::ServerTableManager::Instance()->Tables());
    PlayOnServer();

    m_Uuid = game::FirebaseManager::GetUUID();
    m_Secret = game::signature::RandomHex(32);
    ASSERT_TRUE(game::PreferenceManager::Instance()->SaveString(game::DeviceSigner::kPREF_SECRET, m_Secret));
    auto session = m_Store->Begin();
    // The row starts with the device's current record, so both sides begin equal. A failed insert
    // ends the chain before Commit.
    ASSERT_TRUE(session && session->InsertPlayer({ .Uuid = m_Uuid, .Secret = m_Secret, .Record = engine::ToJsonText(*Data().UserData()) })
        && session->Commit());
}

void GameServerTest::PlayOnServer()
{
    auto transport = std::make_unique<game::HttpServerTransport>(m_Game->Url());
    transport->SetSigner(&game::DeviceSigner::Sign);
    transport->SetAnswerReader(&game::DeviceSigner::ReadAnswer);
    Network().SetTransport(std::move(transport));
}

void GameServerTest::PlayOnDevice() { Network().SetTransport(std::make_unique<game::LocalServerTransport>()); }

void GameServerTest::TearDown()
{
    Network().SetTransport(nullptr);
    m_Game.reset();
    m_Store.reset();
    m_Postgres.reset();
    ServerTest::TearDown();
}

// Changes the server's copy only, so a test can make it differ from the device's.
void GameServerTest::PutServerRecord(const game::UserData& record)
{
    auto session = m_Store->Begin();
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->UpdatePlayer({ .Uuid = m_Uuid, .Secret = m_Secret, .Record = engine::ToJsonText(record) }));
    ASSERT_TRUE(session->Commit());
}

std::optional<game::host::PlayerRow> GameServerTest::ServerRow(const std::string& uuid)
{
    auto session = m_Store->Begin();
    bool failed = false;
    return session ? session->LoadPlayer(uuid, failed) : std::nullopt;
}

std::optional<game::UserData> GameServerTest::ServerRecord(const std::string& uuid)
{
    std::optional<game::host::PlayerRow> row = ServerRow(uuid);
    game::UserData user;
    auto json = row ? engine::ParseJson(row->Record) : std::nullopt;
    // No row, text that is not JSON and JSON that does not read as a record all give nullopt; a
    // partly filled user is never returned.
    if (!json || !engine::ReadRecord(*json, user))
        return std::nullopt;
    return user;
}

httplib::Result GameServerTest::Post(const std::string& group, const std::string& body, const std::string& secret, const std::string& requestId)
{
    httplib::Client client("127.0.0.1", m_Game->Port());
    httplib::Headers headers { { std::string(game::signature::kHEADER_REQUEST_ID), requestId } };
    // The signature covers the request id, path and body, so the path signed must equal the one
    // posted. An empty secret sends the request unsigned.
    if (!secret.empty())
        headers.emplace(std::string(game::signature::kHEADER_SIGNATURE), game::signature::Sign(secret, requestId, "/api/" + group, body));
    return client.Post("/api/" + group, headers, body, "application/json");
}

httplib::Result GameServerTest::PostCompressed(const std::string& group, const std::string& body, const std::string& coding,
    const std::string& secret, const std::string& requestId)
{
    httplib::Client client("127.0.0.1", m_Game->Port());
    httplib::Headers headers { { std::string(game::signature::kHEADER_REQUEST_ID), requestId }, { "Content-Encoding", coding } };
    if (!secret.empty())
        headers.emplace(std::string(game::signature::kHEADER_SIGNATURE), game::signature::Sign(secret, requestId, "/api/" + group, body));
    return client.Post("/api/" + group, headers, Compressed(coding, body), "application/json");
}

}
