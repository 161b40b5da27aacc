#include "engine/storage/StoreSalvage.h"
#include "engine/handles/SqliteHandles.h"
#include <cctype>
#include <ctime>
#include <fmt/format.h>
#include <limits>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace engine::salvage {

namespace {

// The file as a read-only URI that tells SQLite nothing else changes it: a WAL file in a folder that
// cannot be written has no -shm and cannot get one, and only an immutable open reads it then.
std::string ImmutableUri(const fs::path& file)
{
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += char(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

// Opens `name` into `db` (closing what it held first); SQLite's result code.
int OpenForSalvage(const char* name, int flags, SqlitePtr& db)
{
    db.reset();
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(name, &opened, flags, nullptr);
    db.reset(opened);
    return rc;
}

// Prepared statements of one read, finalised together.
class Reader {
public:
    explicit Reader(sqlite3* db)
        : m_Db(db)
    {
    }
    int Prepare()
    {
        int rc = PrepareStatement(m_Db, "SELECT rowid FROM preferences WHERE rowid > ?1 ORDER BY rowid LIMIT 1", m_Next);
        if (rc == SQLITE_OK)
            rc = PrepareStatement(m_Db, "SELECT key, value FROM preferences WHERE rowid = ?1", m_Row);
        return rc;
    }

    /// The first row after `after`: SQLITE_ROW with `rowid`, SQLITE_DONE, or the failure.
    int Next(int64_t after, int64_t* rowid)
    {
        sqlite3_bind_int64(m_Next.get(), 1, after);
        int rc = sqlite3_step(m_Next.get());
        if (rc == SQLITE_ROW)
            *rowid = sqlite3_column_int64(m_Next.get(), 0);
        sqlite3_reset(m_Next.get());
        return rc;
    }

    /// The entry of one row; false when it cannot be read or holds neither kind.
    bool Row(int64_t rowid, std::pair<std::string, Value>* entry, int* rc)
    {
        sqlite3_bind_int64(m_Row.get(), 1, rowid);
        *rc = sqlite3_step(m_Row.get());
        bool read = false;
        if (*rc == SQLITE_ROW && sqlite3_column_type(m_Row.get(), 0) == SQLITE_TEXT) {
            auto key = reinterpret_cast<const char*>(sqlite3_column_text(m_Row.get(), 0));
            entry->first.assign(key ? key : "", size_t(sqlite3_column_bytes(m_Row.get(), 0)));
            switch (sqlite3_column_type(m_Row.get(), 1)) {
            case SQLITE_TEXT: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(m_Row.get(), 1));
                entry->second = std::string(text ? text : "", size_t(sqlite3_column_bytes(m_Row.get(), 1)));
                read = true;
                break;
            }
            case SQLITE_INTEGER:
                entry->second = sqlite3_column_int64(m_Row.get(), 1);
                read = true;
                break;
            default: break;
            }
        }
        // The column reads above may themselves meet a damaged overflow page.
        if (sqlite3_errcode(m_Db) != SQLITE_OK && sqlite3_errcode(m_Db) != SQLITE_ROW && sqlite3_errcode(m_Db) != SQLITE_DONE) {
            *rc = sqlite3_errcode(m_Db);
            read = false;
        }
        sqlite3_reset(m_Row.get());
        return read;
    }

    /// The first row after a seek that failed at `failed`: seeks further and further on until one
    /// succeeds, then narrows down to the first point past the damage, so that no readable page after
    /// it is jumped over. SQLITE_ROW with `rowid`, or SQLITE_DONE when nothing readable follows.
    int SkipDamage(int64_t failed, int64_t* rowid)
    {
        constexpr int64_t kLast = std::numeric_limits<int64_t>::max();
        int64_t bad = failed;
        int64_t good = 0;
        int rc = SQLITE_DONE;
        for (int64_t step = 1;; step *= 2) {
            good = bad > kLast - step ? kLast : bad + step;
            rc = Next(good, rowid);
            if (rc == SQLITE_ROW || rc == SQLITE_DONE || good == kLast)
                break;
            bad = good;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return SQLITE_DONE;
        while (good - bad > 1) {
            int64_t middle = bad + (good - bad) / 2;
            int64_t found = 0;
            int middleRc = Next(middle, &found);
            if (middleRc == SQLITE_ROW || middleRc == SQLITE_DONE)
                good = middle;
            else
                bad = middle;
        }
        return Next(good, rowid);
    }

private:
    sqlite3* m_Db;
    StatementPtr m_Next;
    StatementPtr m_Row;
};

void Fail(Readable& readable, const std::string& problem)
{
    if (readable.Whole)
        readable.Problem = problem;
    readable.Whole = false;
}

// Reads row after row; a row that fails is left out, a page that fails is skipped.
void ReadRows(sqlite3* db, const fs::path& file, Readable& readable)
{
    Reader reader(db);
    if (int rc = reader.Prepare(); rc != SQLITE_OK) {
        Fail(readable, fmt::format("{}: {}", file.string(), sqlite3_errmsg(db)));
        return;
    }
    // A loop bound far above any real store, so that a damaged page that points back cannot keep it going.
    constexpr int kMaxRows = 1'000'000;
    int64_t rowid = std::numeric_limits<int64_t>::min();
    int rc = reader.Next(rowid, &rowid);
    for (int rows = 0; rows < kMaxRows && rc != SQLITE_DONE; ++rows) {
        if (rc != SQLITE_ROW) {
            Fail(readable, fmt::format("{}: {} after row {}", file.string(), sqlite3_errstr(rc), rowid));
            rc = reader.SkipDamage(rowid, &rowid);
            continue;
        }
        std::pair<std::string, Value> entry;
        int rowRc = SQLITE_OK;
        if (reader.Row(rowid, &entry, &rowRc))
            readable.Entries.push_back(std::move(entry));
        else if (rowRc != SQLITE_ROW && rowRc != SQLITE_DONE)
            Fail(readable, fmt::format("{}: row {}: {}", file.string(), rowid, sqlite3_errstr(rowRc)));
        rc = reader.Next(rowid, &rowid);
    }
}

std::string UtcStamp(int64_t epochMs)
{
    std::time_t seconds = std::time_t(epochMs / 1000);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) { return fs::path(file.string() + std::string(suffix)); }

}

Readable ReadEntries(const fs::path& file)
{
    Readable readable;
    std::error_code ec;
    if (!fs::exists(file, ec))
        return readable;
    SqlitePtr db;
    int rc = OpenForSalvage(file.string().c_str(), SQLITE_OPEN_READONLY, db);
    // Reading needs the journal's index beside the file; where it cannot be made, read the file alone.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY)
        rc = OpenForSalvage(ImmutableUri(file).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
    if (rc == SQLITE_OK)
        ReadRows(db.get(), file, readable);
    else
        Fail(readable, fmt::format("{}: {}", file.string(), db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)));
    return readable;
}

std::optional<fs::path> MoveAside(const fs::path& file, int64_t epochMs, std::string* error)
{
    const std::string stem = file.stem().string() + ".unusable-" + UtcStamp(epochMs);
    fs::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = file.parent_path() / (stem + (n > 1 ? "-" + std::to_string(n) : "") + file.extension().string());
        if (!fs::exists(aside, ec) && !fs::exists(WithSuffix(aside, "-wal"), ec))
            break;
    }
    for (std::string_view suffix : { "-shm", "-wal", "" }) {
        const fs::path from = WithSuffix(file, suffix);
        if (suffix.size() && !fs::exists(from, ec))
            continue;
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            *error = fmt::format("cannot move {} aside: {}", from.string(), ec.message());
            return std::nullopt;
        }
    }
    return aside;
}

}
