// Shop rows bought with gems: the limits count the purchase history kept in the record, rewards go
// to the inventory or come as a mail, and a commit the store refuses (the file locked by another
// connection) undoes the purchase and calls nothing back. Records saved before the history existed
// load with an empty one.
#include "DataFixture.h"
#include "data/InventoryRules.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using game::DataManager;
using game::UserData;
using datatest::StoredRecord;

constexpr int64_t kNow = datatest::kFixtureNow;
constexpr int64_t kHour = 3600 * 1000;

// 1: direct, a Goods reward and a gift; 2: by mail; 3: once only; 4: once a day; 5: after row 3;
// 6: not offered.
constexpr const char* kShopTable = R"([
  { "INDEX": 1, "ACTIVE": true, "DIRECT": true, "PAYMENT": { "ITEM_CODE": 200, "QTY": 50 },
    "REWARD": [ { "ITEM_CODE": 201, "QTY": 5 }, { "ITEM_CODE": 210, "QTY": 1 } ] },
  { "INDEX": 2, "ACTIVE": true, "PAYMENT": { "ITEM_CODE": 200, "QTY": 10 }, "REWARD": [ { "ITEM_CODE": 200, "QTY": 100 } ] },
  { "INDEX": 3, "ACTIVE": true, "DIRECT": true, "MAX_PURCHASE": 1, "PAYMENT": { "ITEM_CODE": 200, "QTY": 1 }, "REWARD": [ { "ITEM_CODE": 210, "QTY": 1 } ] },
  { "INDEX": 4, "ACTIVE": true, "DIRECT": true, "DAILY_MAX_PURCHASE": 1, "PAYMENT": { "ITEM_CODE": 200, "QTY": 1 }, "REWARD": [ { "ITEM_CODE": 211, "QTY": 1 } ] },
  { "INDEX": 5, "ACTIVE": true, "DIRECT": true, "IF_INDEX": 3, "PAYMENT": { "ITEM_CODE": 200, "QTY": 1 }, "REWARD": [ { "ITEM_CODE": 212, "QTY": 1 } ] },
  { "INDEX": 6, "ACTIVE": false, "DIRECT": true, "PAYMENT": { "ITEM_CODE": 200, "QTY": 1 }, "REWARD": [ { "ITEM_CODE": 210, "QTY": 1 } ] }
])";

class PurchaseTest : public datatest::SignedInTest {
protected:
    game::TableTextSource RuleTables() const override { return datatest::FixtureTables({ { game::kTABLE::SHOP, kShopTable } }); }
};

struct PurchaseCase {
    const char* Name;
    int32_t Gems;
    std::vector<game::IndexTimeData> Bought;
    int32_t Index;
    bool Allowed;
    /// The items listed to the second continuation (none: it is not called).
    std::vector<int32_t> Listed;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.Name; }

class PurchaseCaseTest : public PurchaseTest, public testing::WithParamInterface<PurchaseCase> { };

TEST_P(PurchaseCaseTest, BuysOnlyWithinItsLimits)
{
    const PurchaseCase& c = GetParam();
    UserData& user = *Data().UserData();
    user.ITEM = { { .ITEM_CODE = 200, .QTY = c.Gems } };
    user.PURCHASE = c.Bought;
    ASSERT_TRUE(Data().SaveUserData());
    const UserData before = user;
    int calls = 0;
    std::vector<int32_t> listed;
    int listings = 0;
    Data().ReqPurchase(c.Index, "", [&] { ++calls; }, [&](DataManager::ItemQueue queue) {
        ++listings;
        for (; !queue.empty(); queue.pop())
            listed.push_back(queue.front().ITEM_CODE);
    });
    EXPECT_EQ(StoredRecord(), user);
    if (!c.Allowed) {
        EXPECT_EQ(calls + listings, 0);
        EXPECT_EQ(user, before);
        return;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listings, c.Listed.empty() ? 0 : 1);
    EXPECT_EQ(listed, c.Listed);
    ASSERT_EQ(user.PURCHASE.size(), before.PURCHASE.size() + 1);
    EXPECT_EQ(user.PURCHASE.back().INDEX, c.Index);
    EXPECT_EQ(user.PURCHASE.back().DT, kNow);
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseCaseTest,
    testing::Values(PurchaseCase { "DirectListsAllButGoods", 50, {}, 1, true, { 210 } },
        PurchaseCase { "ShortOfGems", 49, {}, 1, false, {} },
        PurchaseCase { "ByMailListsNothing", 10, {}, 2, true, {} },
        PurchaseCase { "NotOffered", 10, {}, 6, false, {} },
        PurchaseCase { "UnknownRow", 10, {}, 99, false, {} },
        PurchaseCase { "OnceOnlyFirstTime", 10, {}, 3, true, { 210 } },
        PurchaseCase { "OnceOnlyBoughtBefore", 10, { { 3, kNow - 400 * 24 * kHour } }, 3, false, {} },
        PurchaseCase { "DailyBoughtEarlierToday", 10, { { 4, kNow - 20 * kHour } }, 4, false, {} },
        PurchaseCase { "DailyBoughtYesterday", 10, { { 4, kNow - 22 * kHour } }, 4, true, { 211 } },
        PurchaseCase { "AfterARowNotYetBought", 10, { { 4, kNow } }, 5, false, {} },
        PurchaseCase { "AfterARowBought", 10, { { 3, kNow } }, 5, true, { 212 } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PurchaseTest, RewardsGoToTheInventoryOrComeAsOneMail)
{
    UserData& user = *Data().UserData();
    user.ITEM = { { .ITEM_CODE = 200, .QTY = 60 } };
    // A mail already holds the moment's id: the shop's mail takes the next one.
    user.MAIL = { { .MAIL_ID = kNow } };
    Data().ReqPurchase(1, "", {}, {});
    EXPECT_EQ(game::rules::GetItemQty(user, 200), 10);
    EXPECT_EQ(game::rules::GetItemQty(user, 201), 5);
    EXPECT_EQ(game::rules::GetItemQty(user, 210), 1);
    Data().ReqPurchase(2, "", {}, {});
    EXPECT_EQ(game::rules::GetItemQty(user, 200), 0);
    ASSERT_EQ(user.MAIL.size(), 2u);
    const game::MailData& mail = user.MAIL[1];
    EXPECT_EQ(mail.MAIL_ID, kNow + 1);
    EXPECT_EQ(mail.TYPE, 11);
    EXPECT_EQ(mail.REWARD, (std::vector<game::ItemQtyData> { { .ITEM_CODE = 200, .QTY = 100 } }));
    EXPECT_EQ(mail.LOCALIZATION.size(), 1u);
}

TEST_F(PurchaseTest, RecordsSavedBeforeThePurchaseHistoryLoadWithAnEmptyOne)
{
    // A record as the game saved it before it kept purchases: every member but PURCHASE.
    UserData old;
    old.NAME = "Mina";
    old.ITEM = { { .ITEM_CODE = 200, .QTY = 7 } };
    engine::Json text = engine::ToJson(old);
    text.erase("PURCHASE");
    ASSERT_TRUE(Store().SetString("UserData", text.dump()));
    Data().SetUserDataLocal();
    const UserData& loaded = *Data().UserData();
    EXPECT_FALSE(Data().LostSavedProgress());
    EXPECT_EQ(loaded.NAME, "Mina");
    EXPECT_EQ(game::rules::GetItemQty(loaded, 200), 7);
    EXPECT_TRUE(loaded.PURCHASE.empty());
    // Saved again, the history is the last member and loads back as it was.
    Data().UserData()->PURCHASE = { { 3, kNow } };
    ASSERT_TRUE(Data().SaveUserData());
    EXPECT_EQ(StoredRecord(), *Data().UserData());
    const engine::Json saved = *engine::ParseJson(Store().GetString("UserData"));
    std::string lastMember;
    for (const auto& [key, value] : saved.items())
        lastMember = key;
    EXPECT_EQ(lastMember, "PURCHASE");
}

/// A second connection to the preference file holding its write lock for as long as it lives.
class LockedStore {
public:
    explicit LockedStore(const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &m_Db) == SQLITE_OK)
            m_Locked = sqlite3_exec(m_Db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockedStore()
    {
        if (m_Locked)
            sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_Db);
    }
    bool Locked() const { return m_Locked; }

private:
    sqlite3* m_Db { nullptr };
    bool m_Locked { false };
};

TEST_F(PurchaseTest, ACommitRefusedByALockedStoreUndoesThePurchaseAndCallsNothing)
{
    UserData& user = *Data().UserData();
    user.ITEM = { { .ITEM_CODE = 200, .QTY = 60 } };
    ASSERT_TRUE(Data().SaveUserData());
    const UserData before = user;
    const std::string storedText = Store().GetString("UserData");
    int calls = 0;
    {
        LockedStore lock(File());
        ASSERT_TRUE(lock.Locked());
        engine::LogCapture log;
        Data().ReqPurchase(1, "", [&] { ++calls; }, [&](DataManager::ItemQueue) { ++calls; });
        Data().ReqPurchase(2, "", [&] { ++calls; }, {});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataManager::ReqPurchase - the record could not be saved; the operation is undone"));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(user, before);
    EXPECT_EQ(Store().GetString("UserData"), storedText);
    // With the lock gone the same purchase goes through.
    Data().ReqPurchase(1, "", [&] { ++calls; }, {});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(StoredRecord(), user);
}

}
