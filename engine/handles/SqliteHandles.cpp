#include "engine/handles/SqliteHandles.h"
#include <sqlite3.h>

namespace engine {

void SqliteDeleter::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

int PrepareStatement(sqlite3* db, const char* sql, StatementPtr& statement, unsigned flags)
{
    sqlite3_stmt* prepared = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, flags, &prepared, nullptr);
    statement.reset(prepared);
    return rc;
}

}
