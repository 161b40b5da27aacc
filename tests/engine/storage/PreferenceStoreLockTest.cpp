#include "StoreFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

// Another process that takes the store's file, with a write of its own left uncommitted, when told to
// and lets it go when released. It is forked before this process opens any connection, so the child
// shares no SQLite state with the parent.
class LockHolder {
public:
    enum class Hold {
        WriteTransaction, // BEGIN EXCLUSIVE: in WAL mode others may still read, but not write
        WholeFile, // exclusive locking mode as well: others may not even read
    };

    LockHolder(const std::filesystem::path& file, Hold hold)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        m_Child = fork();
        if (m_Child == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            Run(file, hold, toChild[0], fromChild[1]);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_ToChild = toChild[1];
        m_FromChild = fromChild[0];
    }

    ~LockHolder()
    {
        Release();
        if (m_Child > 0)
            waitpid(m_Child, nullptr, 0);
        if (m_FromChild >= 0)
            close(m_FromChild);
    }

    /// Takes the lock in the child; true once the child holds it.
    bool Lock()
    {
        char reply = 0;
        return m_Child > 0 && write(m_ToChild, "L", 1) == 1 && read(m_FromChild, &reply, 1) == 1 && reply == 'K';
    }

    /// Makes the child roll its write back and close the file.
    void Release()
    {
        if (m_ToChild >= 0)
            close(m_ToChild);
        m_ToChild = -1;
        if (m_Child > 0)
            waitpid(m_Child, nullptr, 0);
        m_Child = -1;
    }

private:
    [[noreturn]] static void Run(const std::filesystem::path& file, Hold hold, int commands, int replies)
    {
        char command = 0;
        if (read(commands, &command, 1) != 1)
            _exit(0);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK && hold == Hold::WholeFile)
            rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db,
                "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO preferences(key, value) VALUES('name', 'intruder');",
                nullptr, nullptr, nullptr);
        (void)!write(replies, rc == SQLITE_OK ? "K" : "E", 1);
        // Holds the lock until the parent closes its end of the pipe.
        while (read(commands, &command, 1) == 1) { }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }

    pid_t m_Child { -1 };
    int m_ToChild { -1 };
    int m_FromChild { -1 };
};

class PreferenceStoreLockTest : public StoreFolder {
protected:
    // A store file holding name = "saved", closed again.
    void SaveName()
    {
        auto store = PreferenceStore::Open(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("name", "saved"));
    }

    void ExpectNameStillSaved()
    {
        std::string error;
        auto store = PreferenceStore::Open(File(), &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetString("name"), "saved");
    }
};

}

TEST_F(PreferenceStoreLockTest, SaveFailsWhileAnotherProcessWritesAndKeepsTheOldValue)
{
    SaveName();
    LockHolder holder(File(), LockHolder::Hold::WriteTransaction);
    {
        auto store = PreferenceStore::Open(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(holder.Lock());

        LogCapture log;
        EXPECT_FALSE(store->SetString("name", "mine"));
        EXPECT_FALSE(store->SetInt("level", 2));
        EXPECT_FALSE(store->DeleteKey("name"));
        EXPECT_FALSE(store->DeleteAll());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"name\""));
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string() + " is locked by another process"));
        EXPECT_EQ(log.Count(LogLevel::Error), 4);
        // The other process's uncommitted write is invisible, and reading still works.
        EXPECT_EQ(store->GetString("name"), "saved");
        EXPECT_FALSE(store->HasKey("level"));

        holder.Release();
        EXPECT_TRUE(store->SetInt("level", 2));
    }
    ExpectNameStillSaved();
}

TEST_F(PreferenceStoreLockTest, OpenFailsWhileAnotherProcessHoldsTheWholeFile)
{
    SaveName();
    LockHolder holder(File(), LockHolder::Hold::WholeFile);
    ASSERT_TRUE(holder.Lock());
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(File(), &error), nullptr);
    EXPECT_NE(error.find(File().string() + " is locked by another process"), std::string::npos) << error;

    holder.Release();
    ExpectNameStillSaved();
}
