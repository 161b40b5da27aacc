#pragma once
// RecordStore: where the game server keeps its players — the device secret, the record and the
// answers of the requests already applied. Every request runs in one StoreSession: one connection
// and one transaction, committed only when the whole request succeeded, so a server killed at any
// moment keeps either all of a request or none of it. The server holds nothing else between
// requests, so several servers can share one PostgreSQL database.
#include <memory>
#include <optional>
#include <string>

namespace game::host {

/// One player as stored.
struct PlayerRow {
    std::string Uuid;
    /// The device secret (hex); never logged.
    std::string Secret;
    /// The player record as JSON text.
    std::string Record;
    /// Set once the account was restored onto another identifier: this one is then refused.
    std::string MovedTo;
};

/// One connection inside one transaction; rolled back when destroyed without Commit.
class StoreSession {
public:
    virtual ~StoreSession() = default;
    /// The player, locked for the rest of the transaction; none when unknown or on an error
    /// (`failed` tells the two apart).
    virtual std::optional<PlayerRow> LoadPlayer(const std::string& uuid, bool& failed) = 0;
    /// Adds a new player; false when the identifier is taken already or on an error.
    virtual bool InsertPlayer(const PlayerRow& row) = 0;
    virtual bool UpdatePlayer(const PlayerRow& row) = 0;
    /// The answer given to an applied request; none when the request id is new (or on an error).
    virtual std::optional<std::string> LoadAnswer(const std::string& uuid, const std::string& requestId, bool& failed) = 0;
    virtual bool SaveAnswer(const std::string& uuid, const std::string& requestId, const std::string& answer) = 0;
    virtual bool Commit() = 0;
};

class RecordStore {
public:
    virtual ~RecordStore() = default;
    /// A session with its transaction begun; null (logged) when the database cannot be reached.
    /// Thread-safe: each thread gets its own connection.
    virtual std::unique_ptr<StoreSession> Begin() = 0;
};

/// The tables of both stores, created when missing (the SQL both databases read alike).
inline constexpr const char* kSTORE_SCHEMA
    = "CREATE TABLE IF NOT EXISTS players (uuid TEXT PRIMARY KEY, secret TEXT NOT NULL, record TEXT NOT NULL, "
      "moved_to TEXT NOT NULL DEFAULT '');"
      "CREATE TABLE IF NOT EXISTS answers (uuid TEXT NOT NULL, request_id TEXT NOT NULL, answer TEXT NOT NULL, "
      "PRIMARY KEY (uuid, request_id));";

/// The SQLite file at `path` (created with its tables; WAL; writers take turns).
std::unique_ptr<RecordStore> OpenSqliteStore(const std::string& path);
/// The PostgreSQL database of a libpq connection string (tables created when missing).
std::unique_ptr<RecordStore> OpenPostgresStore(const std::string& connection);

}
