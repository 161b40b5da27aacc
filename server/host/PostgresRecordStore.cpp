// The PostgreSQL form of the record store: a pool of libpq connections, every statement with its
// values passed as parameters (never spliced into the SQL), the player's row locked FOR UPDATE so
// that two servers never apply requests of one player at the same time.
#include "server/host/RecordStore.h"
#include "engine/core/Log.h"
#include <libpq-fe.h>
#include <mutex>
#include <vector>

namespace game::host {

namespace {
using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

/// Runs `sql` with its text parameters; the result, or null (logged) on an error.
Result Run(PGconn* db, const char* sql, std::initializer_list<const std::string*> values = {})
{
    // These pointers borrow the callers' strings, which outlive the call because libpq is done
    // with them when PQexecParams returns. The order of `values` gives the numbers: the first is
    // $1, the second $2.
    std::vector<const char*> params;
    for (const std::string* value : values)
        params.push_back(value->c_str());
    // Without values the text may hold several statements (the schema), which only PQexec runs.
    Result result(params.empty() ? PQexec(db, sql) : PQexecParams(db, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0),
        &PQclear);
    // libpq may hand back a null result, so that counts as a fatal error too. A SELECT that finds
    // no row is still PGRES_TUPLES_OK and comes back non-null.
    ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        engine::Log::Error("PostgresRecordStore - \"{}\" failed: {}", sql, PQerrorMessage(db));
        return Result(nullptr, &PQclear);
    }
    return result;
}

// PQcmdTuples gives the row count as text: an UPDATE that matches no uuid yields "0" and so false,
// just as a failed statement does.
bool AffectedOne(const Result& result) { return result && std::string_view(PQcmdTuples(result.get())) == "1"; }

// Declared ahead because a session refers to its store while the store creates sessions;
// ~PostgresSession calls Give and is therefore defined below the full class.
class PostgresStore;

class PostgresSession : public StoreSession {
public:
    PostgresSession(PostgresStore& store, Connection connection) : m_Store(store), m_Connection(std::move(connection)) { }
    ~PostgresSession() override;

    std::optional<PlayerRow> LoadPlayer(const std::string& uuid, bool& failed) override
    {
        // FOR UPDATE locks only a row that exists. For an unknown uuid two sessions can both find
        // nothing, and InsertPlayer then lets just one of them add it.
        Result result = Run(Db(), "SELECT secret, record, moved_to FROM players WHERE uuid = $1 FOR UPDATE", { &uuid });
        failed = !result;
        if (!result || PQntuples(result.get()) == 0)
            return std::nullopt;
        return PlayerRow { .Uuid = uuid, .Secret = PQgetvalue(result.get(), 0, 0), .Record = PQgetvalue(result.get(), 0, 1),
            .MovedTo = PQgetvalue(result.get(), 0, 2) };
    }
    bool InsertPlayer(const PlayerRow& row) override
    {
        // A taken uuid changes 0 rows instead of raising an error, which would make PostgreSQL
        // refuse the later statements of this transaction.
        return AffectedOne(Run(Db(), "INSERT INTO players (uuid, secret, record, moved_to) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
            { &row.Uuid, &row.Secret, &row.Record, &row.MovedTo }));
    }
    bool UpdatePlayer(const PlayerRow& row) override
    {
        return AffectedOne(Run(Db(), "UPDATE players SET secret = $1, record = $2, moved_to = $3 WHERE uuid = $4",
            { &row.Secret, &row.Record, &row.MovedTo, &row.Uuid }));
    }
    std::optional<std::string> LoadAnswer(const std::string& uuid, const std::string& requestId, bool& failed) override
    {
        Result result = Run(Db(), "SELECT answer FROM answers WHERE uuid = $1 AND request_id = $2", { &uuid, &requestId });
        failed = !result;
        if (!result || PQntuples(result.get()) == 0)
            return std::nullopt;
        return std::string(PQgetvalue(result.get(), 0, 0));
    }
    bool SaveAnswer(const std::string& uuid, const std::string& requestId, const std::string& answer) override
    {
        // No ON CONFLICT here: a repeated pair of uuid and request_id breaks the primary key, is
        // logged by Run and returns false.
        return AffectedOne(Run(Db(), "INSERT INTO answers (uuid, request_id, answer) VALUES ($1, $2, $3)", { &uuid, &requestId, &answer }));
    }
    bool Commit() override
    {
        // When COMMIT fails m_Open stays true, so the destructor still sends ROLLBACK before the
        // connection goes back to the pool.
        m_Open = !Run(Db(), "COMMIT");
        return !m_Open;
    }

private:
    PGconn* Db() const { return m_Connection.get(); }

    PostgresStore& m_Store;
    Connection m_Connection;
    // True from the start, since Begin runs BEGIN before it builds the session.
    bool m_Open { true };
};

class PostgresStore : public RecordStore {
public:
    explicit PostgresStore(std::string connection) : m_ConnectionText(std::move(connection)) { }

    bool Prepare()
    {
        Connection connection = Connect();
        if (!connection || !Run(connection.get(), kSTORE_SCHEMA))
            return false;
        Give(std::move(connection));
        return true;
    }

    std::unique_ptr<StoreSession> Begin() override
    {
        Connection connection = Take();
        // An empty pool and a connection libpq has marked bad both lead to a new one; the
        // assignment closes the bad one.
        if (!connection || PQstatus(connection.get()) != CONNECTION_OK)
            connection = Connect();
        // If BEGIN fails the connection is closed on return and does not go back to the pool.
        if (!connection || !Run(connection.get(), "BEGIN"))
            return nullptr;
        return std::make_unique<PostgresSession>(*this, std::move(connection));
    }

    void Give(Connection connection)
    {
        std::lock_guard lock(m_Mutex);
        m_Free.push_back(std::move(connection));
    }

private:
    Connection Take()
    {
        // The lock covers only the list; connecting and running SQL happen outside it, so sessions
        // do not wait for each other here.
        std::lock_guard lock(m_Mutex);
        if (m_Free.empty())
            return Connection(nullptr, &PQfinish);
        Connection connection = std::move(m_Free.back());
        m_Free.pop_back();
        return connection;
    }

    Connection Connect()
    {
        // A failed attempt usually still returns an object, which holds the error text and must be
        // released with PQfinish; null means out of memory.
        Connection connection(PQconnectdb(m_ConnectionText.c_str()), &PQfinish);
        if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
            // The message names host and port; the connection text itself may hold a password.
            engine::Log::Error("PostgresRecordStore - cannot connect: {}", connection ? PQerrorMessage(connection.get()) : "out of memory");
            return Connection(nullptr, &PQfinish);
        }
        // Notices of CREATE TABLE IF NOT EXISTS are not worth a line each.
        PQsetNoticeProcessor(connection.get(), [](void*, const char*) { }, nullptr);
        return connection;
    }

    std::string m_ConnectionText;
    std::mutex m_Mutex;
    // Idle connections only; one in use belongs to its session. The last one returned is taken
    // first.
    std::vector<Connection> m_Free;
};

PostgresSession::~PostgresSession()
{
    // The rollback must come before Give, or the next session would inherit an open transaction
    // and its row locks.
    if (m_Open)
        Run(Db(), "ROLLBACK");
    m_Store.Give(std::move(m_Connection));
}
}

std::unique_ptr<RecordStore> OpenPostgresStore(const std::string& connection)
{
    auto store = std::make_unique<PostgresStore>(connection);
    if (!store->Prepare())
        return nullptr;
    return store;
}

}
