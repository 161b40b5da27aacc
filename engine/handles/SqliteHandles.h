#pragma once
// Owned SQLite objects: a connection closed with sqlite3_close_v2 (which waits for statements still
// open rather than failing) and a statement finalised, each by its unique_ptr.
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteDeleter {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
};

using SqlitePtr = std::unique_ptr<sqlite3, SqliteDeleter>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, SqliteDeleter>;

/// Compiles `sql` into `statement` (sqlite3_prepare_v3 with SQLITE_PREPARE_* `flags`), freeing what it
/// held; returns SQLite's result code (the statement is null unless it is SQLITE_OK).
int PrepareStatement(sqlite3* db, const char* sql, StatementPtr& statement, unsigned flags = 0);

}
