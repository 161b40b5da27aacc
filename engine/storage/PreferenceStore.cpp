#include "engine/storage/PreferenceStore.h"
#include "engine/core/Log.h"
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Marks a SQLite file as ours ("QPRF" in the header), so a database of another kind is never mistaken
// for a preference file and written into.
constexpr int64_t kApplicationId = 0x51505246;
// Long enough to ride over another connection's short commit, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 300;

// Why `file` cannot be used, in words a player's log reader understands.
std::string Problem(const fs::path& file, int rc, sqlite3* db)
{
    const std::string name = file.string();
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return fmt::format("{} is locked by another process", name);
    case SQLITE_NOTADB: return fmt::format("{} is not a preference database", name);
    case SQLITE_CORRUPT: return fmt::format("{} is damaged ({})", name, detail);
    case SQLITE_READONLY: return fmt::format("{} is read-only", name);
    case SQLITE_FULL: return fmt::format("the disk holding {} is full", name);
    case SQLITE_CANTOPEN: return fmt::format("{} cannot be opened ({})", name, detail);
    default: return fmt::format("{} cannot be used ({})", name, detail);
    }
}

// What the app can do about a file that was refused, by SQLite's answer.
PreferenceStore::Refusal RefusalOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return PreferenceStore::Refusal::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return PreferenceStore::Refusal::Unusable;
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM: return PreferenceStore::Refusal::Unwritable;
    default: return PreferenceStore::Refusal::Other;
    }
}

// Runs a statement and hands its first row to `read`, which answers SQLite's code for it; without a
// row, the code the step gave.
template<class Read> int ReadFirstRow(sqlite3* db, const char* sql, Read&& read)
{
    StatementPtr statement;
    int rc = PrepareStatement(db, sql, statement);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement.get());
    return rc == SQLITE_ROW ? read(statement.get()) : rc;
}

// Reads every page of the file once; `damage` gets SQLite's first finding, empty when there is none.
int QuickCheck(sqlite3* db, std::string* damage)
{
    return ReadFirstRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) {
        auto answer = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (!answer || std::string_view(answer) != "ok")
            *damage = answer ? answer : "unreadable";
        return SQLITE_OK;
    });
}

// Runs a statement that yields one integer (a pragma or a count).
int QueryInt(sqlite3* db, const char* sql, int64_t* out)
{
    return ReadFirstRow(db, sql, [&](sqlite3_stmt* row) {
        *out = sqlite3_column_int64(row, 0);
        return SQLITE_OK;
    });
}

// Switches to the write-ahead log: a commit appends to it, so an interrupted one is simply ignored when
// the file is next opened.
int UseWriteAheadLog(sqlite3* db)
{
    return ReadFirstRow(db, "PRAGMA journal_mode=WAL", [](sqlite3_stmt* row) {
        auto mode = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // SQLite answers with the mode it kept; anything but "wal" means another connection holds
        // the file in a mode we cannot change now.
        return mode && std::string_view(mode) == "wal" ? SQLITE_OK : SQLITE_BUSY;
    });
}

// Gives a fresh file its table and our mark, both in one transaction so that a crash half-way leaves
// a file that is still recognised as fresh.
int CreateSchema(sqlite3* db)
{
    const std::string sql = fmt::format(
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id={};"
        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value);"
        "COMMIT;",
        kApplicationId);
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Binds text by its length; an empty view may have no data pointer, which SQLite would take for NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
        SQLITE_UTF8);
}

std::unique_ptr<PreferenceStore>& DefaultSlot()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file, std::string* error)
{
    std::string problem;
    Refusal refusal = Refusal::Other;
    auto store = OpenFile(file, &problem, &refusal);
    if (!store) {
        if (refusal == Refusal::Unusable)
            problem += "; it was left as it is";
        Log::Error("PreferenceStore: {}", problem);
        if (error)
            *error = std::move(problem);
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& file, std::string* problem, Refusal* refusal)
{
    auto fail = [&](Refusal why, std::string message) -> std::unique_ptr<PreferenceStore> {
        *problem = std::move(message);
        if (refusal)
            *refusal = why;
        return nullptr;
    };
    auto failWith = [&](int rc, sqlite3* db) { return fail(RefusalOf(rc), Problem(file, rc, db)); };

    std::error_code ec;
    if (file.has_parent_path() && !fs::create_directories(file.parent_path(), ec) && ec)
        return fail(Refusal::Unwritable, fmt::format("cannot create the folder of {}: {}", file.string(), ec.message()));
    if (fs::is_directory(file, ec))
        return fail(Refusal::Other, fmt::format("{} is a folder, not a preference database", file.string()));

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the connection from here on, so every early return below closes it.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file, db));
    if (rc != SQLITE_OK)
        return failWith(rc, db);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing would fold a journal found beside the file into it: not until the file is known to be ours.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite quietly falls back to reading when it may not write; saves would then fail one by one.
    if (sqlite3_db_readonly(db, "main") == 1)
        return failWith(SQLITE_READONLY, db);

    // Only reads until the file is known to be ours (or empty): a file we refuse stays byte-for-byte
    // as it was, with no journal created beside it.
    int64_t applicationId = 0;
    int64_t schemaEntries = 0;
    rc = QueryInt(db, "PRAGMA application_id", &applicationId);
    if (rc == SQLITE_OK)
        rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", &schemaEntries);
    if (rc != SQLITE_OK)
        return failWith(rc, db);
    const bool fresh = applicationId == 0 && schemaEntries == 0;
    if (!fresh && applicationId != kApplicationId)
        return fail(Refusal::Unusable,
            fmt::format("{} is not a preference database (it holds another kind of SQLite database)", file.string()));
    // Bytes overwritten inside the file show only when the damaged page is read, which may be a save
    // much later: every page is read once now, so that damage is found before anything is written.
    if (!fresh) {
        std::string damage;
        rc = QuickCheck(db, &damage);
        if (rc != SQLITE_OK)
            return failWith(rc, db);
        if (!damage.empty())
            return fail(Refusal::Unusable, fmt::format("{} is damaged ({})", file.string(), damage));
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    rc = UseWriteAheadLog(db);
    // NORMAL syncs the log only at checkpoints: a power loss may forget the last saves, but never
    // leaves half of one.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && fresh)
        rc = CreateSchema(db);
    if (rc != SQLITE_OK)
        return failWith(rc, db);
    if (!store->Prepare(problem))
        return fail(Refusal::Other, *problem);
    return store;
}

PreferenceStore::PreferenceStore(fs::path path, sqlite3* db)
    : m_Path(std::move(path))
    , m_Db(db)
{
}

PreferenceStore::~PreferenceStore() { CloseConnection(); }

void PreferenceStore::CloseConnection()
{
    // Statements go before their connection.
    for (StatementPtr* statement : { &m_Select, &m_Exists, &m_Upsert, &m_Delete, &m_DeleteAll })
        statement->reset();
    // The last connection to close folds the log back into the file and removes it.
    m_Db.reset();
}

bool PreferenceStore::Prepare(std::string* error)
{
    const std::pair<StatementPtr*, const char*> statements[] = {
        { &m_Select, "SELECT value FROM preferences WHERE key=?1" },
        { &m_Exists, "SELECT 1 FROM preferences WHERE key=?1" },
        { &m_Upsert, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)" },
        { &m_Delete, "DELETE FROM preferences WHERE key=?1" },
        { &m_DeleteAll, "DELETE FROM preferences" },
    };
    for (auto [slot, sql] : statements) {
        int rc = PrepareStatement(m_Db.get(), sql, *slot, SQLITE_PREPARE_PERSISTENT);
        if (rc != SQLITE_OK) {
            *error = Problem(m_Path, rc, m_Db.get());
            return false;
        }
    }
    return true;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) { return Save(key, value); }

bool PreferenceStore::SetInt(std::string_view key, int32_t value) { return Save(key, int64_t(value)); }

bool PreferenceStore::Save(std::string_view key, ValueView value)
{
    const auto* text = std::get_if<std::string_view>(&value);
    auto owned = [&]() -> Stored {
        if (text)
            return std::string(*text);
        return std::get<int64_t>(value);
    };
    if (m_Holding) {
        Hold(key, owned());
        return true;
    }
    int rc = BindText(m_Upsert.get(), 1, key);
    if (rc == SQLITE_OK)
        rc = text ? BindText(m_Upsert.get(), 2, *text) : sqlite3_bind_int64(m_Upsert.get(), 2, std::get<int64_t>(value));
    if (Finish(m_Upsert.get(), rc, "save", key))
        return true;
    if (!m_KeepsUnsaved)
        return false;
    StartHolding();
    Hold(key, owned());
    return true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    Stored stored = Read(key);
    if (auto* text = std::get_if<std::string>(&stored))
        return std::move(*text);
    return std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const
{
    Stored stored = Read(key);
    auto* number = std::get_if<int64_t>(&stored);
    // Only this store writes the file, so a wider number means someone else did: not ours to narrow.
    if (!number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return int32_t(*number);
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    if (m_Holding)
        return m_Memory.contains(key);
    int rc = BindText(m_Exists.get(), 1, key);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_Exists.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("PreferenceStore: could not look up key \"{}\": {}", key, Problem(m_Path, rc, m_Db.get()));
    sqlite3_reset(m_Exists.get());
    sqlite3_clear_bindings(m_Exists.get());
    return rc == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key)
{
    if (!m_Holding && Finish(m_Delete.get(), BindText(m_Delete.get(), 1, key), "delete", key))
        return true;
    if (!m_KeepsUnsaved)
        return false;
    if (!m_Holding)
        StartHolding();
    Hold(key, std::monostate {});
    return true;
}

bool PreferenceStore::DeleteAll()
{
    if (!m_Holding) {
        int rc = sqlite3_step(m_DeleteAll.get());
        if (rc != SQLITE_DONE)
            Log::Error("PreferenceStore: could not delete every key: {}", Problem(m_Path, rc, m_Db.get()));
        sqlite3_reset(m_DeleteAll.get());
        if (rc == SQLITE_DONE || !m_KeepsUnsaved)
            return rc == SQLITE_DONE;
        StartHolding();
    }
    m_Memory.clear();
    m_Changed.clear();
    m_RemovedAll = true;
    Retry();
    return true;
}

PreferenceStore::Stored PreferenceStore::Read(std::string_view key) const
{
    if (m_Holding) {
        auto held = m_Memory.find(key);
        return held == m_Memory.end() ? Stored {} : held->second;
    }
    Stored stored;
    int rc = BindText(m_Select.get(), 1, key);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_Select.get());
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(m_Select.get(), 0)) {
        case SQLITE_TEXT: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select.get(), 0));
            stored = std::string(text ? text : "", size_t(sqlite3_column_bytes(m_Select.get(), 0)));
            break;
        }
        case SQLITE_INTEGER: stored = sqlite3_column_int64(m_Select.get(), 0); break;
        default: break; // Neither kind this store writes: treated as missing.
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("PreferenceStore: could not read key \"{}\": {}", key, Problem(m_Path, rc, m_Db.get()));
    }
    sqlite3_reset(m_Select.get());
    sqlite3_clear_bindings(m_Select.get());
    return stored;
}

bool PreferenceStore::Finish(sqlite3_stmt* statement, int rc, std::string_view action, std::string_view key)
{
    // Outside an explicit transaction the one statement is its own transaction: it commits when the
    // step is done, or is rolled back whole when it fails.
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    // Described before the reset, which replaces SQLite's message.
    if (rc != SQLITE_DONE)
        Log::Error("PreferenceStore: could not {} key \"{}\": {}", action, key, Problem(m_Path, rc, m_Db.get()));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

PreferenceStore* PreferenceStore::Default() { return DefaultSlot().get(); }

void PreferenceStore::SetDefault(std::unique_ptr<PreferenceStore> store) { DefaultSlot() = std::move(store); }

}
