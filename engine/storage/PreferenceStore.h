#pragma once
// The engine's preference store: strings and 32-bit integers by key, kept in one SQLite file under the
// app's data folder. Every Set and Delete is one committed transaction, so a crash or a power loss leaves
// the old value or the new one, never half of either.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Key/value preferences in one SQLite file (WAL journal). A key holds either a string or an integer:
/// setting it with the other kind replaces it, and reading it as the kind it does not hold gives the
/// default. Use it from one thread; the file stays open until the store is destroyed.
class PreferenceStore {
public:
    /// Opens the store in `file`, creating its folder and the file when they are missing. Gives null,
    /// logs the reason and writes it into `error` (when given) if the file cannot be used: not a
    /// preference database, damaged, read-only or locked by another process. A file that is refused is
    /// never changed or deleted.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file, std::string* error = nullptr);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Saves and commits the value; false (and an error naming the key and the file) when it failed, in
    /// which case the value saved before is kept.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);

    /// The value saved under `key`, or `defaultValue` when the key is missing, holds the other kind or
    /// cannot be read (the last logs an error).
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;

    /// Whether the key holds a value of either kind.
    bool HasKey(std::string_view key) const;
    /// Removes the key (a missing key is not a failure); false only when the removal failed.
    bool DeleteKey(std::string_view key);
    /// Removes every key; false when the removal failed, in which case nothing was removed.
    bool DeleteAll();

    const std::filesystem::path& Path() const { return m_Path; }

    /// The process-wide store the game opens under its data folder; null until one is set.
    static PreferenceStore* Default();
    /// Replaces (and closes) the process-wide store; null just closes it.
    static void SetDefault(std::unique_ptr<PreferenceStore> store);

private:
    /// What a key holds: nothing, a string or an integer.
    using Stored = std::variant<std::monostate, std::string, int64_t>;

    PreferenceStore(std::filesystem::path path, sqlite3* db);
    bool Prepare(std::string* error);
    Stored Read(std::string_view key) const;
    /// Runs a bound write (when binding gave `rc` OK) and makes the statement reusable; logs the failed
    /// action with the key and the file.
    bool Finish(sqlite3_stmt* statement, int rc, std::string_view action, std::string_view key);

    std::filesystem::path m_Path;
    sqlite3* m_Db { nullptr };
    // Prepared once: every save and read reuses them.
    sqlite3_stmt* m_Select { nullptr };
    sqlite3_stmt* m_Exists { nullptr };
    sqlite3_stmt* m_Upsert { nullptr };
    sqlite3_stmt* m_Delete { nullptr };
    sqlite3_stmt* m_DeleteAll { nullptr };
};

}
