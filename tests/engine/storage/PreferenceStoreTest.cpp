/*
 * Runs a PreferenceStore against a real file: values of both kinds are written, read back, deleted
 * and reopened, and then files that are not its own must be refused. The path comes from File(),
 * whose folder is removed before and after each test. Tests that expect success open through
 * OpenStore(), while the refusal tests call Open directly because null is the result they want. A
 * store closes when its unique_ptr lets go, so a test about persistence ends the first store's
 * life before opening the next.
 */
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "StoreFolder.h"
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sqlite3.h>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public StoreFolder {
protected:
    // A failed open is recorded here but still returned as null, so callers need their own
    // ASSERT_TRUE before they use the pointer.
    std::unique_ptr<PreferenceStore> OpenStore()
    {
        std::string error;
        auto store = PreferenceStore::Open(File(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
};

// Names only, in a sorted set, so two listings compare equal whatever order the directory iterator
// gives.
std::set<std::string> FolderListing(const fs::path& folder)
{
    std::set<std::string> names;
    for (auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}

TEST_F(PreferenceStoreTest, RoundTripsBothKindsAndOverwrites)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // The explicit length 10 (3 + 1 + 6) keeps the zero byte and what follows it; without it the
    // string would end at "nul".
    const std::string strings[] = { "", "Quill", std::string("nul\0inside", 10), "สวัสดี 한국어 日本語 🎉",
        std::string(100 * 1024, 'x') };
    const int32_t ints[] = { 0, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() };
    // Keys reach SQL only as bound parameters, so one shaped like an injection is just a key.
    const std::string keys[] = { "volume", "", "it's", "x'); DROP TABLE preferences; --" };
    // Each key takes every string and then every integer, so all writes after its first are
    // overwrites, and the first integer, 0, replaces a 100 KB string with a value of the other
    // kind.
    for (const std::string& key : keys) {
        for (const std::string& value : strings) {
            ASSERT_TRUE(store->SetString(key, value));
            // The fallback "default" is not among the strings, so a lost value cannot pass for a
            // stored one, not even for the stored empty string. The 7 below does the same for
            // integers.
            EXPECT_EQ(store->GetString(key, "default"), value) << "key " << key;
        }
        for (int32_t value : ints) {
            ASSERT_TRUE(store->SetInt(key, value));
            EXPECT_EQ(store->GetInt(key, 7), value) << "key " << key;
        }
    }
    // Asked only after all the writing, so a key that had damaged the table or displaced another
    // key would show here.
    for (const std::string& key : keys)
        EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(PreferenceStoreTest, FreshFileCreatesItsFolderAndGivesDefaults)
{
    // The store has to create the parent folder itself, so the test first makes sure that nothing
    // has done so already.
    ASSERT_FALSE(fs::exists(File().parent_path()));
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Path(), File());
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_EQ(store->GetString("name", "Reader"), "Reader");
    // With no fallback given, a missing string reads as empty and a missing integer as 0.
    EXPECT_EQ(store->GetString("name"), "");
    EXPECT_EQ(store->GetInt("level", 3), 3);
    EXPECT_EQ(store->GetInt("level"), 0);
}

TEST_F(PreferenceStoreTest, ReadingTheOtherKindGivesTheDefault)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("slot", 5));
    EXPECT_EQ(store->GetString("slot", "none"), "none");
    // A number written as text stays text: it is not read back as an integer.
    ASSERT_TRUE(store->SetString("slot", "5"));
    EXPECT_EQ(store->GetInt("slot", -1), -1);
    EXPECT_EQ(store->GetString("slot"), "5");
    EXPECT_TRUE(store->HasKey("slot"));
}

TEST_F(PreferenceStoreTest, DeletesOneKeyOrEveryKey)
{
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("a", "1"));
    ASSERT_TRUE(store->SetInt("b", 2));
    ASSERT_TRUE(store->SetInt("c", 3));

    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that does not exist counts as success; false is kept for a delete that
    // failed.
    EXPECT_TRUE(store->DeleteKey("never-set"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    // DeleteAll empties the store but leaves it usable: a deleted key can be set again.
    ASSERT_TRUE(store->SetInt("b", 4));
    EXPECT_EQ(store->GetInt("b"), 4);
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen)
{
    {
        // This store lives in its own block so that it is closed before the file is opened again
        // below.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("name", "Ada"));
        ASSERT_TRUE(store->SetString("name", "Grace"));
        ASSERT_TRUE(store->SetInt("coins", 1250));
        ASSERT_TRUE(store->SetInt("gone", 1));
        ASSERT_TRUE(store->DeleteKey("gone"));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("name"), "Grace");
    EXPECT_EQ(store->GetInt("coins"), 1250);
    EXPECT_FALSE(store->HasKey("gone"));

    // The file is left in write-ahead-log mode, which is what makes each save crash-safe.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, DefaultStoreIsReplacedAndClosed)
{
    EXPECT_EQ(PreferenceStore::Default(), nullptr);
    auto store = OpenStore();
    ASSERT_TRUE(store);
    // Taken before the move, which leaves store null; it is kept only to compare addresses.
    PreferenceStore* opened = store.get();
    PreferenceStore::SetDefault(std::move(store));
    ASSERT_EQ(PreferenceStore::Default(), opened);
    EXPECT_TRUE(PreferenceStore::Default()->SetInt("music", 80));
    PreferenceStore::SetDefault(nullptr);
    EXPECT_EQ(PreferenceStore::Default(), nullptr);
    // Clearing the default destroyed the store it owned, so this opens the file anew and finds the
    // value saved through the default.
    EXPECT_EQ(OpenStore()->GetInt("music"), 80);
}

TEST_F(PreferenceStoreTest, RefusesFilesThatAreNotPreferenceDatabasesAndLeavesThemAlone)
{
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
    };
    auto writeText = [](std::string text) {
        // The inner lambda holds its own copy of the text, because it is called long after
        // writeText has returned.
        return [text](const fs::path& file) { std::ofstream(file, std::ios::binary) << text; };
    };
    const Case cases[] = {
        { "short text", writeText("volume=3\n") },
        { "long text", writeText(std::string(20000, 'q')) },
        { "bytes that start like SQLite", writeText(std::string("SQLite format 3") + std::string(4000, '\x7f')) },
        { "a SQLite database of another kind",
            [](const fs::path& file) {
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(player TEXT, points INTEGER);"
                                           "INSERT INTO scores VALUES('Ada', 10);",
                              nullptr, nullptr, nullptr),
                    SQLITE_OK);
                // Closed before the test takes its snapshot, so the bytes compared are those of a
                // finished database.
                sqlite3_close(db);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from an empty folder, so the listing taken below holds only what this
        // case made.
        fs::remove_all(File().parent_path());
        fs::create_directories(File().parent_path());
        c.Make(File());
        // Bytes and folder listing are both recorded, since a refused open could change the file
        // itself or leave a journal or log file next to it.
        const auto bytesBefore = engine::ReadWholeFile(File());
        ASSERT_TRUE(bytesBefore);
        const auto listingBefore = FolderListing(File().parent_path());

        LogCapture log;
        std::string error;
        EXPECT_EQ(PreferenceStore::Open(File(), &error), nullptr);
        EXPECT_NE(error.find("is not a preference database"), std::string::npos) << error;
        EXPECT_NE(error.find(File().string()), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a preference database"));

        EXPECT_EQ(engine::ReadWholeFile(File()), bytesBefore);
        EXPECT_EQ(FolderListing(File().parent_path()), listingBefore) << "nothing may be created beside it";
    }
}

TEST_F(PreferenceStoreTest, RefusesAFolderInTheWay)
{
    // The folder is created at the path of the database file itself, not just at its parent.
    fs::create_directories(File());
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(File(), &error), nullptr);
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(File()));
}
