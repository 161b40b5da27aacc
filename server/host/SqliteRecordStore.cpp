// The SQLite form of the record store: one file in WAL mode and one connection on which the requests
// take turns; BEGIN IMMEDIATE so that another process on the same file never reads before this one writes.
#include "server/host/RecordStore.h"
#include "engine/core/Log.h"
#include "engine/handles/SqliteHandles.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sqlite3.h>

namespace game::host {

namespace {
bool Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    engine::Log::Error("SqliteRecordStore - \"{}\" failed: {}", sql, error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

/// One prepared statement with its texts bound in order.
class Statement {
public:
    Statement(sqlite3* db, const char* sql, std::initializer_list<std::string_view> texts) : m_Db(db)
    {
        if (engine::PrepareStatement(db, sql, m_Statement) != SQLITE_OK) {
            engine::Log::Error("SqliteRecordStore - cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db));
            return;
        }
        int index = 1;
        for (std::string_view text : texts)
            sqlite3_bind_text(m_Statement.get(), index++, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    /// SQLITE_ROW, SQLITE_DONE or an error (logged).
    int Step()
    {
        if (!m_Statement)
            return SQLITE_ERROR;
        int rc = sqlite3_step(m_Statement.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            engine::Log::Error("SqliteRecordStore - {}", sqlite3_errmsg(m_Db));
        return rc;
    }
    std::string Text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_Statement.get(), column);
        return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(m_Statement.get(), column))) : std::string();
    }

private:
    sqlite3* m_Db;
    engine::StatementPtr m_Statement;
};

class SqliteSession : public StoreSession {
public:
    SqliteSession(sqlite3* db, std::unique_lock<std::mutex> writer) : m_Db(db), m_Writer(std::move(writer)) { }
    ~SqliteSession() override;

    std::optional<PlayerRow> LoadPlayer(const std::string& uuid, bool& failed) override
    {
        Statement statement(Db(), "SELECT secret, record, moved_to FROM players WHERE uuid = ?", { uuid });
        int rc = statement.Step();
        failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        if (rc != SQLITE_ROW)
            return std::nullopt;
        return PlayerRow { .Uuid = uuid, .Secret = statement.Text(0), .Record = statement.Text(1), .MovedTo = statement.Text(2) };
    }
    bool InsertPlayer(const PlayerRow& row) override
    {
        Statement statement(Db(), "INSERT OR IGNORE INTO players (uuid, secret, record, moved_to) VALUES (?, ?, ?, ?)",
            { row.Uuid, row.Secret, row.Record, row.MovedTo });
        return statement.Step() == SQLITE_DONE && sqlite3_changes(Db()) == 1;
    }
    bool UpdatePlayer(const PlayerRow& row) override
    {
        Statement statement(Db(), "UPDATE players SET secret = ?, record = ?, moved_to = ? WHERE uuid = ?",
            { row.Secret, row.Record, row.MovedTo, row.Uuid });
        return statement.Step() == SQLITE_DONE && sqlite3_changes(Db()) == 1;
    }
    std::optional<std::string> LoadAnswer(const std::string& uuid, const std::string& requestId, bool& failed) override
    {
        Statement statement(Db(), "SELECT answer FROM answers WHERE uuid = ? AND request_id = ?", { uuid, requestId });
        int rc = statement.Step();
        failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        return rc == SQLITE_ROW ? std::optional(statement.Text(0)) : std::nullopt;
    }
    bool SaveAnswer(const std::string& uuid, const std::string& requestId, const std::string& answer) override
    {
        Statement statement(Db(), "INSERT INTO answers (uuid, request_id, answer) VALUES (?, ?, ?)", { uuid, requestId, answer });
        return statement.Step() == SQLITE_DONE;
    }
    bool Commit() override
    {
        m_Open = !Exec(Db(), "COMMIT");
        return !m_Open;
    }

private:
    sqlite3* Db() const { return m_Db; }

    sqlite3* m_Db;
    std::unique_lock<std::mutex> m_Writer;
    bool m_Open { true };
};

class SqliteStore : public RecordStore {
public:
    explicit SqliteStore(std::string path) : m_Path(std::move(path)) { }

    /// Opens the connection and makes the tables; false (logged) when the file cannot be used.
    bool Prepare()
    {
        m_Connection = Connect();
        engine::SqlitePtr checkpoints = Connect();
        if (!m_Connection || !checkpoints || !Exec(m_Connection.get(), kSTORE_SCHEMA))
            return false;
        m_Checkpoints = std::thread([this, db = std::move(checkpoints)]() mutable { CopyLogIntoFile(db.get()); });
        return true;
    }

    ~SqliteStore() override
    {
        {
            std::lock_guard lock(m_StopMutex);
            m_Stop = true;
        }
        m_StopSignal.notify_all();
        if (m_Checkpoints.joinable())
            m_Checkpoints.join();
    }

    std::unique_ptr<StoreSession> Begin() override
    {
        // SQLite lets one writer in at a time anyway, so the requests of this process take turns
        // on one connection; the next one wakes the moment the last one commits.
        std::unique_lock writer(m_WriterMutex);
        if (!Exec(m_Connection.get(), "BEGIN IMMEDIATE"))
            return nullptr;
        return std::make_unique<SqliteSession>(m_Connection.get(), std::move(writer));
    }

private:
    /// Copies the log into the database file once a second on a connection of its own. A passive
    /// checkpoint never holds the requests up; left to SQLite, the commit that fills the log would
    /// copy it and sync the disk while every other request waits.
    void CopyLogIntoFile(sqlite3* db)
    {
        std::unique_lock lock(m_StopMutex);
        while (!m_StopSignal.wait_for(lock, std::chrono::seconds(1), [this] { return m_Stop; }))
            if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
                engine::Log::Error("SqliteRecordStore - checkpoint of {} failed: {}", m_Path, sqlite3_errmsg(db));
    }

    engine::SqlitePtr Connect()
    {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(m_Path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        engine::SqlitePtr connection(db);
        if (rc != SQLITE_OK) {
            engine::Log::Error("SqliteRecordStore - cannot open {}: {}", m_Path, db ? sqlite3_errmsg(db) : "out of memory");
            return nullptr;
        }
        // WAL: a commit appends to the log instead of rewriting pages. NORMAL writes every commit
        // to the file before the answer leaves (a killed server loses nothing acknowledged) and
        // syncs the disk at checkpoints, so a power cut may lose the last moments.
        sqlite3_busy_timeout(db, 10000);
        if (!Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"))
            return nullptr;
        return connection;
    }

    std::string m_Path;
    std::mutex m_WriterMutex;
    engine::SqlitePtr m_Connection;
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    bool m_Stop { false };
    std::thread m_Checkpoints;
};

SqliteSession::~SqliteSession()
{
    if (m_Open)
        Exec(Db(), "ROLLBACK");
}
}
std::unique_ptr<RecordStore> OpenSqliteStore(const std::string& path)
{
    auto store = std::make_unique<SqliteStore>(path);
    if (!store->Prepare())
        return nullptr;
    return store;
}

}
