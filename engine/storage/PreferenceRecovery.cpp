// The app's preference store when its file cannot be used as it is: a damaged file is moved aside and
// a fresh one made from what could be read, and saves a file does not take are held in memory until
// it takes them (see PreferenceStore::OpenOrRecover).
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoreSalvage.h"
#include <fmt/format.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

using Entries = std::map<std::string, std::variant<std::monostate, std::string, int64_t>, std::less<>>;

Entries ToEntries(const salvage::Readable& readable, std::vector<std::string>* keys)
{
    Entries entries;
    for (const auto& entry : readable.Entries) {
        keys->push_back(entry.first);
        if (auto* text = std::get_if<std::string>(&entry.second))
            entries.insert_or_assign(entry.first, *text);
        else
            entries.insert_or_assign(entry.first, std::get<int64_t>(entry.second));
    }
    return entries;
}

int BindKey(sqlite3_stmt* statement, std::string_view key)
{
    return sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Steps a bound statement to its end and makes it reusable.
int Run(sqlite3_stmt* statement, int rc)
{
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenOrRecover(const fs::path& file)
{
    Opening opening;
    Refusal refusal = Refusal::Other;
    std::unique_ptr<PreferenceStore> store = OpenFile(file, &opening.Problem, &refusal);
    if (store) {
        store->m_KeepsUnsaved = true;
        return store;
    }
    Log::Error("PreferenceStore: {}", opening.Problem);

    if (refusal == Refusal::Unusable) {
        std::string moveError;
        std::optional<fs::path> aside = salvage::MoveAside(file, Clock::NowMs(), &moveError);
        if (!aside) {
            // The damaged file stays where it is and must not be written over: play on from what it gave.
            Log::Error("PreferenceStore: {}; saves are held in memory", moveError);
            opening.Problem += "; " + moveError;
            opening.Result = Opening::Outcome::Held;
            salvage::Readable readable = salvage::ReadEntries(file);
            Entries entries = ToEntries(readable, &opening.ReadBackKeys);
            return Holding(file, std::move(opening), std::move(entries), false);
        }
        opening.Aside = *aside;
        salvage::Readable readable = salvage::ReadEntries(*aside);
        if (!readable.Whole)
            Log::Warning("PreferenceStore: not everything of {} could be read back: {}", aside->string(), readable.Problem);
        Entries entries = ToEntries(readable, &opening.ReadBackKeys);
        Log::Warning("PreferenceStore: {} was moved to {}; {} entries read back from it into a fresh store", file.string(),
            aside->string(), entries.size());
        std::string freshProblem;
        store = OpenFile(file, &freshProblem, nullptr);
        if (!store) {
            // Nothing is left at `file`: the read-back entries are held and written once it can be made.
            Log::Error("PreferenceStore: {}; saves are held in memory", freshProblem);
            opening.Result = Opening::Outcome::Held;
            auto held = Holding(file, std::move(opening), std::move(entries), true);
            for (const auto& entry : held->m_Memory)
                held->m_Changed.insert(entry.first);
            return held;
        }
        store->m_KeepsUnsaved = true;
        opening.Result = Opening::Outcome::Renewed;
        store->m_Opening = std::move(opening);
        // Written in one transaction; a fresh file that refuses them keeps holding them instead.
        store->m_Holding = true;
        store->m_Memory = std::move(entries);
        for (const auto& entry : store->m_Memory)
            store->m_Changed.insert(entry.first);
        store->Retry();
        return store;
    }

    // A file locked by another process may be newer than anything read now: it is only ever read.
    const bool locked = refusal == Refusal::Locked;
    salvage::Readable readable = locked ? salvage::Readable { {}, false, opening.Problem } : salvage::ReadEntries(file);
    opening.Result = Opening::Outcome::Held;
    Entries entries = ToEntries(readable, &opening.ReadBackKeys);
    Log::Error("PreferenceStore: saves are held in memory{}", readable.Whole ? " and written once the file takes them"
                                                                            : "; the file is not written over in this run");
    return Holding(file, std::move(opening), std::move(entries), readable.Whole);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Holding(const fs::path& file, Opening opening, Entries entries, bool mayWriteBack)
{
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file, nullptr));
    store->m_Opening = std::move(opening);
    store->m_KeepsUnsaved = true;
    store->m_Holding = true;
    store->m_MayWriteBack = mayWriteBack;
    store->m_Memory = std::move(entries);
    return store;
}

void PreferenceStore::StartHolding()
{
    // What the file holds now is what the app saw so far; the held saves go on from there.
    salvage::Readable readable = salvage::ReadEntries(m_Path);
    std::vector<std::string> keys;
    m_Memory = ToEntries(readable, &keys);
    m_MayWriteBack = readable.Whole;
    m_Holding = true;
    Log::Error("PreferenceStore: {} does not take saves any more; they are held in memory{}", m_Path.string(),
        readable.Whole ? "" : " (it could not be read whole, so it is not written over in this run)");
}

void PreferenceStore::Hold(std::string_view key, Stored value)
{
    if (std::holds_alternative<std::monostate>(value))
        m_Memory.erase(std::string(key));
    else
        m_Memory.insert_or_assign(std::string(key), std::move(value));
    m_Changed.insert(std::string(key));
    Retry();
}

bool PreferenceStore::WriteHeld()
{
    if (!m_Db)
        return false;
    int rc = sqlite3_exec(m_Db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && m_RemovedAll)
        rc = Run(m_DeleteAll.get(), SQLITE_OK);
    for (auto key = m_Changed.begin(); rc == SQLITE_OK && key != m_Changed.end(); ++key) {
        auto held = m_Memory.find(*key);
        if (held == m_Memory.end()) {
            rc = Run(m_Delete.get(), BindKey(m_Delete.get(), *key));
            continue;
        }
        rc = BindKey(m_Upsert.get(), *key);
        if (rc == SQLITE_OK) {
            if (auto* text = std::get_if<std::string>(&held->second))
                rc = sqlite3_bind_text64(m_Upsert.get(), 2, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
            else
                rc = sqlite3_bind_int64(m_Upsert.get(), 2, std::get<int64_t>(held->second));
        }
        rc = Run(m_Upsert.get(), rc);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_Db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(m_Db.get()))
        sqlite3_exec(m_Db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

void PreferenceStore::TakeConnection(PreferenceStore& other)
{
    CloseConnection();
    std::swap(m_Db, other.m_Db);
    std::swap(m_Select, other.m_Select);
    std::swap(m_Exists, other.m_Exists);
    std::swap(m_Upsert, other.m_Upsert);
    std::swap(m_Delete, other.m_Delete);
    std::swap(m_DeleteAll, other.m_DeleteAll);
}

bool PreferenceStore::Retry()
{
    if (!m_Holding)
        return true;
    if (!m_MayWriteBack)
        return false;
    if (!WriteHeld()) {
        // The connection may be one SQLite opened read-only, or none: a fresh one sees the file as it is now.
        std::string problem;
        std::unique_ptr<PreferenceStore> reopened = OpenFile(m_Path, &problem, nullptr);
        if (!reopened)
            return false;
        TakeConnection(*reopened);
        if (!WriteHeld())
            return false;
    }
    Log::Info("PreferenceStore: {} takes saves again; {} held changes written", m_Path.string(), m_Changed.size());
    m_Holding = false;
    m_Memory.clear();
    m_Changed.clear();
    m_RemovedAll = false;
    return true;
}

}
