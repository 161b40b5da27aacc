#pragma once
// The engine's preference store: strings and 32-bit integers by key, kept in one SQLite file under the
// app's data folder. Every Set and Delete is one committed transaction, so a crash or a power loss leaves
// the old value or the new one, never half of either.
// Threads: one thread (the frame thread); a store and its statements have no lock.
#include "engine/handles/SqliteHandles.h"
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Key/value preferences in one SQLite file (WAL journal). A key holds either a string or an integer:
/// setting it with the other kind replaces it, and reading it as the kind it does not hold gives the
/// default. Use it from one thread; the file stays open until the store is destroyed.
///
/// A store opened with OpenOrRecover is the app's: it never refuses to keep a value. A file that is
/// damaged is moved aside and a fresh one made with every entry that could still be read; a save the
/// file does not take (a folder that cannot be written, a full disk, another process's lock) is held
/// in memory and read back from there, and every later save and Retry() writes what is held as soon
/// as the file takes it again.
class PreferenceStore {
public:
    /// Why a file was refused, by what can be done about it.
    enum class Refusal {
        Unusable, // damaged, or not a preference database: only moving it aside helps
        Unwritable, // cannot be created or written (folder, permissions, disk full)
        Locked, // another process holds it
        Other,
    };

    /// How OpenOrRecover came to its store.
    struct Opening {
        enum class Outcome {
            Opened, // the file as it was
            Renewed, // the file was unusable: moved to `Aside`, a fresh file made from what could be read
            Held, // the file cannot be written: the store plays on from memory
        };
        Outcome Result { Outcome::Opened };
        /// Why the file could not be used as it was; empty when it was.
        std::string Problem;
        /// Renewed: where the unusable file (with its -wal and -shm) was moved.
        std::filesystem::path Aside;
        /// Renewed / Held: the keys read back from the old file.
        std::vector<std::string> ReadBackKeys;
    };

    /// Opens the store in `file`, creating its folder and the file when they are missing. Gives null,
    /// logs the reason and writes it into `error` (when given) if the file cannot be used: not a
    /// preference database, damaged, read-only or locked by another process. A file that is refused is
    /// never changed or deleted.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
    /// The app's store in `file`; never null (see the class). How it came about is HowOpened(). A file
    /// that is locked by another process, or that could not be read whole, is never written over in
    /// this run: the store holds every save in memory.
    static std::unique_ptr<PreferenceStore> OpenOrRecover(const std::filesystem::path& file);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Saves and commits the value; false (and an error naming the key and the file) when it failed, in
    /// which case the value saved before is kept. A store of OpenOrRecover holds a value the file did
    /// not take and gives true: see IsHolding().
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
    const Opening& HowOpened() const { return m_Opening; }

    /// Whether saves are held in memory because the file did not take them.
    bool IsHolding() const { return m_Holding; }
    /// Writes what is held into the file, reopening it when needed; true when nothing is held any more.
    /// Every save of a holding store tries this first.
    bool Retry();

    /// The process-wide store the game opens under its data folder; null until one is set.
    static PreferenceStore* Default();
    /// Replaces (and closes) the process-wide store; null just closes it.
    static void SetDefault(std::unique_ptr<PreferenceStore> store);

private:
    /// What a key holds: nothing, a string or an integer.
    using Stored = std::variant<std::monostate, std::string, int64_t>;

    PreferenceStore(std::filesystem::path path, sqlite3* db);
    /// Open without logging; `refusal` (when given) says why it failed.
    static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file, std::string* problem, Refusal* refusal);
    /// A store on no file (yet) that holds `entries` in memory.
    static std::unique_ptr<PreferenceStore> Holding(const std::filesystem::path& file, Opening opening,
        std::map<std::string, Stored, std::less<>> entries, bool mayWriteBack);
    bool Prepare(std::string* error);
    /// Starts holding after a save the file refused: what the file holds is read into memory first.
    void StartHolding();
    /// Keeps `value` (none = removed) for `key`: held in memory, then written with the rest if it can be.
    void Hold(std::string_view key, Stored value);
    /// A value to save where it lies: copied only when it has to be held (the player's record is
    /// half a megabyte, saved after every change).
    using ValueView = std::variant<std::string_view, int64_t>;
    /// One committed save of a string or an integer, or held in memory while the file takes none.
    bool Save(std::string_view key, ValueView value);
    /// One transaction writing every held change; false (rolled back) when the file refused it.
    bool WriteHeld();
    /// Takes over the connection and statements of `other`, closing this store's own.
    void TakeConnection(PreferenceStore& other);
    void CloseConnection();
    Stored Read(std::string_view key) const;
    /// Runs a bound write (when binding gave `rc` OK) and makes the statement reusable; logs the failed
    /// action with the key and the file.
    bool Finish(sqlite3_stmt* statement, int rc, std::string_view action, std::string_view key);

    std::filesystem::path m_Path;
    SqlitePtr m_Db;
    // Prepared once: every save and read reuses them. After the connection, so they go before it.
    StatementPtr m_Select;
    StatementPtr m_Exists;
    StatementPtr m_Upsert;
    StatementPtr m_Delete;
    StatementPtr m_DeleteAll;

    Opening m_Opening;
    // OpenOrRecover's stores hold what the file refuses instead of failing.
    bool m_KeepsUnsaved { false };
    bool m_Holding { false };
    // False when the file's content was not read whole: it is then never written over in this run.
    bool m_MayWriteBack { true };
    // While holding: every entry as the app sees it, the keys changed since, and whether every key
    // was removed first.
    std::map<std::string, Stored, std::less<>> m_Memory;
    std::set<std::string, std::less<>> m_Changed;
    bool m_RemovedAll { false };
};

}
