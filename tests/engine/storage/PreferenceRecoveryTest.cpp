// The app's store when its file cannot be used as it is: a damaged file (bytes overwritten) is moved
// aside with its journal and a fresh store made from every entry that can still be read; a folder that
// cannot be written keeps the saves in memory and writes them once it can.
#include "StoreFolder.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PreferenceStore;
using Outcome = engine::PreferenceStore::Opening::Outcome;

namespace {

// Bigger than a page, so that it lives in a chain of pages of its own, as a long-term player's record does.
const std::string kBigRecord = "{\"NAME\":\"Mina\",\"NOTES\":\"" + std::string(20000, 'r') + "\"}";

class PreferenceRecoveryTest : public StoreFolder {
public:
    void SetUp() override
    {
        StoreFolder::SetUp();
        engine::Clock::Pin(1797933600000); // 2026-12-22 10:00:00 UTC
    }
    void TearDown() override
    {
        engine::Clock::Unpin();
        chmod(m_Folder.c_str(), 0755);
        StoreFolder::TearDown();
    }

    /// A store as a player's device holds it: identity, settings, a long record.
    void SaveAPlayer()
    {
        auto store = PreferenceStore::Open(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("Quillory.DeviceIdentifier", std::string(32, 'a')));
        ASSERT_TRUE(store->SetString("DeviceSecret", "s3cr3t"));
        ASSERT_TRUE(store->SetString("Language", "Thai"));
        ASSERT_TRUE(store->SetInt("Consent", 1));
        ASSERT_TRUE(store->SetString("UserData", kBigRecord));
    }

    std::string Bytes(const fs::path& file) const { return engine::ReadWholeFile(file).value_or(""); }

    /// Overwrites `count` bytes at `offset` with 0xA5, as a failing disk or a stray write would.
    void Overwrite(size_t offset, size_t count)
    {
        std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(offset));
        file << std::string(count, '\xa5');
    }
    /// The offsets of the pages (4096 bytes each) holding `text`, in file order.
    std::vector<size_t> Pages(const std::string& text) const
    {
        const std::string bytes = Bytes(File());
        std::vector<size_t> pages;
        for (size_t page = 0; page < bytes.size(); page += 4096)
            if (bytes.substr(page, 4096).find(text) != std::string::npos)
                pages.push_back(page);
        EXPECT_FALSE(pages.empty()) << text;
        return pages;
    }

    fs::path Aside() const { return File().parent_path() / "preferences.unusable-20261222-100000.db"; }
};

}

TEST_F(PreferenceRecoveryTest, ADamagedFileIsMovedAsideAndWhatCanBeReadIsKeptInAFreshStore)
{
    struct Case {
        const char* Name;
        std::function<void(PreferenceRecoveryTest&)> Damage;
        std::vector<std::string> ReadBack;
    };
    const std::vector<std::string> identityAndSettings = { "Quillory.DeviceIdentifier", "DeviceSecret", "Language", "Consent" };
    const std::string recordText(1000, 'r');
    const Case cases[] = {
        // A page inside the long record's chain: everything else is read back.
        { "a page of the long record", [&](PreferenceRecoveryTest& t) { t.Overwrite(t.Pages(recordText).at(1), 4096); },
            identityAndSettings },
        // The index of the keys: the rows themselves are all read back.
        { "the index of the keys", [](PreferenceRecoveryTest& t) { t.Overwrite(t.Pages("DeviceSecret").back(), 4096); },
            { "Quillory.DeviceIdentifier", "DeviceSecret", "Language", "Consent", "UserData" } },
        // The file's header: SQLite no longer knows it, so nothing can be read back.
        { "the header", [](PreferenceRecoveryTest& t) { t.Overwrite(0, 100); }, {} },
        // The page holding every row: only the kept-aside file has them now.
        { "the page of the rows", [](PreferenceRecoveryTest& t) { t.Overwrite(t.Pages("DeviceSecret").front(), 4096); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Folder);
        SaveAPlayer();
        c.Damage(*this);
        const std::string damaged = Bytes(File());

        engine::LogCapture log;
        auto store = PreferenceStore::OpenOrRecover(File());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->HowOpened().Result, Outcome::Renewed);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, File().string())) << "the log names the file";
        EXPECT_EQ(store->HowOpened().Aside, Aside());
        EXPECT_EQ(Bytes(Aside()), damaged) << "kept aside exactly as it was";
        EXPECT_EQ(store->HowOpened().ReadBackKeys, c.ReadBack);
        for (const std::string& key : identityAndSettings)
            EXPECT_EQ(store->HasKey(key), std::find(c.ReadBack.begin(), c.ReadBack.end(), key) != c.ReadBack.end()) << key;
        if (!c.ReadBack.empty()) {
            EXPECT_EQ(store->GetString("DeviceSecret"), "s3cr3t");
            EXPECT_EQ(store->GetInt("Consent", 0), 1);
        }
        EXPECT_EQ(store->HasKey("UserData"), std::find(c.ReadBack.begin(), c.ReadBack.end(), "UserData") != c.ReadBack.end());

        // The fresh store saves, and is the one found at the next start.
        EXPECT_TRUE(store->SetString("UserData", "{\"NAME\":\"Ara\"}"));
        EXPECT_FALSE(store->IsHolding());
        store.reset();
        auto reopened = PreferenceStore::OpenOrRecover(File());
        EXPECT_EQ(reopened->HowOpened().Result, Outcome::Opened);
        EXPECT_EQ(reopened->GetString("UserData"), "{\"NAME\":\"Ara\"}");
    }
}

TEST_F(PreferenceRecoveryTest, TheJournalGoesAsideWithItsFile)
{
    // A store whose last saves are still only in its journal, as after a crash.
    const fs::path copy = m_Folder / "copy";
    {
        SaveAPlayer();
        auto store = PreferenceStore::Open(File());
        ASSERT_TRUE(store->SetString("Language", "Korean"));
        fs::create_directories(copy);
        for (const char* suffix : { "", "-wal", "-shm" })
            fs::copy_file(File().string() + suffix, copy / (std::string("preferences.db") + suffix));
    }
    for (const char* suffix : { "", "-wal", "-shm" })
        fs::copy_file(copy / (std::string("preferences.db") + suffix), File().string() + suffix, fs::copy_options::overwrite_existing);
    ASSERT_GT(fs::file_size(File().string() + "-wal"), 0u);
    const std::string journal = Bytes(File().string() + "-wal");
    Overwrite(Pages(std::string(1000, 'r')).at(1), 4096);

    auto store = PreferenceStore::OpenOrRecover(File());
    ASSERT_EQ(store->HowOpened().Result, Outcome::Renewed);
    EXPECT_EQ(Bytes(Aside().string() + "-wal"), journal) << "the journal is kept beside its file";
    EXPECT_EQ(store->GetString("Language"), "Korean") << "the save that was only in the journal is read back";
    EXPECT_TRUE(store->SetString("UserData", "{}"));
}

TEST_F(PreferenceRecoveryTest, AFolderThatCannotBeWrittenHoldsTheSavesAndWritesThemOnceItCan)
{
    // A regular file where the data folder's parent should be: no one, root included, can create the
    // folder until it is removed. It stands for any folder the app may not write.
    const fs::path blocker = m_Folder / "blocked";
    fs::create_directories(m_Folder);
    std::ofstream(blocker) << "a file in the way\n";
    const fs::path file = blocker / "data" / "preferences.db";

    auto store = PreferenceStore::OpenOrRecover(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->HowOpened().Result, Outcome::Held);
    EXPECT_NE(store->HowOpened().Problem.find(file.string()), std::string::npos) << store->HowOpened().Problem;
    EXPECT_TRUE(store->IsHolding());
    EXPECT_TRUE(store->SetString("UserData", "{\"NAME\":\"Mina\"}")) << "the save is kept in memory";
    EXPECT_TRUE(store->SetInt("Gems", 120));
    EXPECT_TRUE(store->SetString("Scratch", "x"));
    EXPECT_TRUE(store->DeleteKey("Scratch"));
    EXPECT_EQ(store->GetString("UserData"), "{\"NAME\":\"Mina\"}");
    EXPECT_EQ(store->GetInt("Gems", 0), 120);
    EXPECT_FALSE(store->HasKey("Scratch"));
    EXPECT_FALSE(store->Retry());

    fs::remove(blocker);
    EXPECT_TRUE(store->SetInt("Gems", 125)) << "the next save writes everything held";
    EXPECT_FALSE(store->IsHolding());
    EXPECT_TRUE(store->SetString("Language", "Thai"));
    store.reset();

    auto reopened = PreferenceStore::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetString("UserData"), "{\"NAME\":\"Mina\"}");
    EXPECT_EQ(reopened->GetInt("Gems", 0), 125);
    EXPECT_EQ(reopened->GetString("Language"), "Thai");
    EXPECT_FALSE(reopened->HasKey("Scratch"));
}

TEST_F(PreferenceRecoveryTest, AReadOnlyFolderPlaysOnFromWhatItHoldsAndNothingIsLostWhenItCanBeWrittenAgain)
{
    // Permissions do not stop root, who runs these tests on some machines.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: a folder's permissions do not stop its writes";
    SaveAPlayer();
    ASSERT_EQ(chmod(File().parent_path().c_str(), 0555), 0);

    auto store = PreferenceStore::OpenOrRecover(File());
    EXPECT_EQ(store->HowOpened().Result, Outcome::Held);
    EXPECT_EQ(store->GetString("UserData"), kBigRecord) << "the player's record is read from the file";
    EXPECT_TRUE(store->SetString("Language", "German"));
    EXPECT_TRUE(store->IsHolding());

    ASSERT_EQ(chmod(File().parent_path().c_str(), 0755), 0);
    EXPECT_TRUE(store->Retry());
    store.reset();
    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetString("Language"), "German");
    EXPECT_EQ(reopened->GetString("UserData"), kBigRecord);
    EXPECT_EQ(reopened->GetString("DeviceSecret"), "s3cr3t");
}
