// Every lookup of both table holders on the fixture tables, with the not-found answers, the sale marks
// of the shop, the offerwall windows and the tuning-value keys.
#include "DataFixture.h"
#include "data/Constants.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/GameManager.h"
#include <gtest/gtest.h>
#include <set>

using engine::LogCapture;
using engine::LogLevel;
using game::Constants;
using game::CurrencyActionData;
using game::ItemData;
using game::ShopData;
using game::TableManager;
using game::kTABLE;

namespace {

// Reloads the fixture tables before each test. The holder is one shared instance, so a test that
// swaps a table through LoadDefaultBundles would otherwise leave its rows to the next test.
class TableManagerTest : public datatest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Tables().LoadDefaultBundles(datatest::FixtureTables());
    }
    static TableManager& Tables() { return *TableManager::Instance(); }
};

// Copies one integer field of each row through a pointer to member. Order and duplicates are kept,
// so comparing the result checks the order of the rows as well as their number. The rows must not
// be null, since they are dereferenced unchecked.
template<class Row, class Key> std::vector<int32_t> Keys(const std::vector<const Row*>& rows, Key key)
{
    std::vector<int32_t> keys;
    for (const Row* row : rows)
        keys.push_back(row->*key);
    return keys;
}

bool IsActive(int32_t shopIndex) { return TableManager::Instance()->GetShopData(shopIndex)->ACTIVE; }

TEST_F(TableManagerTest, FixtureTablesLoadWithoutErrors)
{
    LogCapture log;
    Tables().LoadDefaultBundles(datatest::FixtureTables());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Tables().Tables().Attendances.size(), 0u) << "the screens' holder has no attendance table";
}

TEST_F(TableManagerTest, CharacterLookups)
{
    // Index 1 is absent although GetCharacterData(1) finds a row below: the list leaves out the
    // player. The duplicate 3 stays in, so callers can meet the same index twice.
    EXPECT_EQ(Keys(Tables().GetCharacterDatas(), &game::CharacterData::INDEX), (std::vector<int32_t> { 2, 3, 4, 5, 6, 3 }));
    struct Case {
        int32_t Index;
        bool Found;
        int32_t MaxFavor;
    };
    // The first row wins over a later duplicate; the player has a row but no gauge.
    for (const Case& c : { Case { 1, true, 0 }, Case { 2, true, 100 }, Case { 3, true, 120 }, Case { 9, false, 0 }, Case { 0, false, 0 } }) {
        EXPECT_EQ(Tables().GetCharacterData(c.Index) != nullptr, c.Found) << c.Index;
        EXPECT_EQ(Tables().GetMaxFavor(c.Index), c.MaxFavor) << c.Index;
    }
    EXPECT_EQ(Tables().GetCharacterData(2)->MAP_SCRIPT[0].GIFT, 7002);
}

TEST_F(TableManagerTest, MissionLookupsAndTheDraw)
{
    EXPECT_EQ(Tables().GetMissionDatas().size(), 3u);
    EXPECT_EQ(Tables().GetMissionData(2)->IMAGE_NAME, "Mission_Park");
    EXPECT_EQ(Tables().GetMissionData(7), nullptr);

    // The fixed seed makes the draws repeatable. With at most three missions to choose from, 200
    // reasonably even draws leave practically no chance that an allowed one fails to turn up.
    engine::Random::Seed(7);
    std::set<int32_t> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(Tables().PickMission(2));
    EXPECT_EQ(drawn, (std::set<int32_t> { 1, 3 }));
    // Without the clear, 1 and 3 would still be in the set and the second check would only prove
    // that 2 was drawn. No mission has index 0, so 0 excludes nothing.
    drawn.clear();
    for (int i = 0; i < 200; ++i)
        drawn.insert(Tables().PickMission(0));
    EXPECT_EQ(drawn, (std::set<int32_t> { 1, 2, 3 }));

    // Cuts the table down to the single mission 4. Excluding 0 still leaves it to be drawn, while
    // excluding 4 leaves no candidate, which must end in 0 and a logged error rather than an
    // endless redraw.
    Tables().LoadDefaultBundles(datatest::FixtureTables({ { kTABLE::MISSION, R"([{"INDEX":4}])" } }));
    EXPECT_EQ(Tables().PickMission(0), 4);
    LogCapture log;
    EXPECT_EQ(Tables().PickMission(4), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TableManager::PickMission - no mission row other than 4"));
}

TEST_F(TableManagerTest, EveryTuningKeyReadsItsRow)
{
    struct Case {
        const char* Name;
        int32_t Key;
        int32_t Row;
        int32_t Value;
    };
    const Case cases[] = {
        { "kVALUE_DAILY_SHOP_AD_REWARD", Constants::kVALUE_DAILY_SHOP_AD_REWARD, 30000, 200 },
        { "kVALUE_DAILY_SHOP_AD_DELAY", Constants::kVALUE_DAILY_SHOP_AD_DELAY, 30001, 86400 },
        { "kVALUE_UNLOCK_ROOM", Constants::kVALUE_UNLOCK_ROOM, 30002, 1003 },
        { "kVALUE_UNLOCK_GALLERY", Constants::kVALUE_UNLOCK_GALLERY, 30002, 1003 },
        { "kVALUE_MISSION_NEED_TIME", Constants::kVALUE_MISSION_NEED_TIME, 30003, 3600 },
        { "kVALUE_MISSION_CHANGE_PRICE", Constants::kVALUE_MISSION_CHANGE_PRICE, 30004, 50 },
        { "kVALUE_MISSION_CHANGE_AD_COOLDOWN", Constants::kVALUE_MISSION_CHANGE_AD_COOLDOWN, 30005, 1800 },
        { "kVALUE_MISSION_REDUCTION_AD_TIME", Constants::kVALUE_MISSION_REDUCTION_AD_TIME, 30006, 600 },
        { "kVALUE_MISSION_REDUCTION_AD_COOLDOWN", Constants::kVALUE_MISSION_REDUCTION_AD_COOLDOWN, 30007, 900 },
        { "kVALUE_MISSION_REDUCTION_PRICE", Constants::kVALUE_MISSION_REDUCTION_PRICE, 30008, 30 },
        { "kVALUE_MISSION_REDUCTION_TIME", Constants::kVALUE_MISSION_REDUCTION_TIME, 30009, 1200 },
        { "kVALUE_START_AD_IS_EPISODE_INDEX", Constants::kVALUE_START_AD_IS_EPISODE_INDEX, 30011, 1002 },
        { "kVALUE_MAIN_EPISODE_REWARD", Constants::kVALUE_MAIN_EPISODE_REWARD, 30012, 20 },
        { "kVALUE_MAIN_EPISODE_REWARD_AD", Constants::kVALUE_MAIN_EPISODE_REWARD_AD, 30013, 3 },
        { "kVALUE_FAVOR_SMALL", Constants::kVALUE_FAVOR_SMALL, 30014, 5 },
        { "kVALUE_FAVOR_MIDDLE", Constants::kVALUE_FAVOR_MIDDLE, 30015, 10 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Key, c.Row) << c.Name;
        // The fixture's first row of 30000 wins over its later duplicate.
        EXPECT_EQ(Tables().GetValue(c.Key), c.Value) << c.Name;
    }
    // 30010 is no key and has no row.
    EXPECT_EQ(Tables().GetValue(30010), 0);
    // The nullopt leaves the load without a VALUE table. The key that read 5 above must now read
    // 0, so rows of the earlier load may not survive.
    Tables().LoadDefaultBundles(datatest::FixtureTables({ { kTABLE::VALUE, std::nullopt } }));
    EXPECT_EQ(Tables().GetValue(Constants::kVALUE_FAVOR_SMALL), 0);
}

TEST_F(TableManagerTest, ItemLookups)
{
    struct Case {
        int32_t Code;
        ItemData::kTYPE Type;
    };
    for (const Case& c : { Case { 200, ItemData::kTYPE::Goods }, Case { 210, ItemData::kTYPE::Gift }, Case { 1003, ItemData::kTYPE::Illust },
             Case { 999, ItemData::kTYPE::None } })
        EXPECT_EQ(Tables().GetItemType(c.Code), c.Type) << c.Code;
    EXPECT_EQ(Tables().GetItemData(212)->FAVOR, 8);
    EXPECT_EQ(Tables().GetItemData(999), nullptr);
    EXPECT_EQ(Keys(Tables().GetItemDatas(ItemData::kTYPE::Gift), &ItemData::ITEM_CODE), (std::vector<int32_t> { 210, 211, 212, 212 }));
    EXPECT_EQ(Keys(Tables().GetItemDatas(ItemData::kTYPE::Illust), &ItemData::ITEM_CODE), (std::vector<int32_t> { 1001, 1002, 1003 }));
    EXPECT_TRUE(Tables().GetItemDatas(ItemData::kTYPE::None).empty());
}

TEST_F(TableManagerTest, ShopLookupsByIndexTypeAndTab)
{
    EXPECT_EQ(Tables().GetShopData(2)->LOG_NAME, "hint_pack");
    EXPECT_EQ(Tables().GetShopData(99), nullptr);
    EXPECT_EQ(Tables().GetShopDatas().size(), 9u);
    EXPECT_EQ(Keys(Tables().GetShopDatas(ShopData::kTYPE::Package), &ShopData::INDEX), (std::vector<int32_t> { 4, 10, 11, 20, 21 }));
    EXPECT_EQ(Keys(Tables().GetShopDatas(ShopData::kTYPE::SpecialDeal), &ShopData::INDEX), (std::vector<int32_t> { 12 }));
    EXPECT_TRUE(Tables().GetShopDatas(ShopData::kTYPE::DatePackage).empty());

    // The item tab lists its goods by SORT_ORDER; rows 1 and 3 share an order and both come.
    auto item = Keys(Tables().GetShopDatas(ShopData::kTAB::Item), &ShopData::INDEX);
    ASSERT_EQ(item.size(), 3u);
    EXPECT_EQ(item[0], 2);
    EXPECT_EQ(std::set<int32_t>(item.begin() + 1, item.end()), (std::set<int32_t> { 1, 3 }));
    // The package tab lists packages only (not the special deal), by SORT_ORDER.
    auto package = Keys(Tables().GetShopDatas(ShopData::kTAB::Package), &ShopData::INDEX);
    ASSERT_EQ(package.size(), 4u);
    // Rows 11 and 21 must fill the first two places and 10 and 20 the last two, in either order
    // within each half. Row 4 is of type Package too but does not come in this tab, so the tab is
    // narrower than the type.
    EXPECT_EQ(std::set<int32_t>(package.begin(), package.begin() + 2), (std::set<int32_t> { 11, 21 }));
    EXPECT_EQ(std::set<int32_t>(package.begin() + 2, package.end()), (std::set<int32_t> { 10, 20 }));

    game::CurrencyShopData pair;
    // The lookup runs from the sale row back to the normal one: asked for 20, it fills in the pair
    // whose SALE_INDEX is 20, and INDEX gives 10. Asking for 10 fails below, because 10 is only
    // the normal side of a pair.
    ASSERT_TRUE(Tables().TryGetShopSaleData(20, pair));
    EXPECT_EQ(pair.INDEX, 10);
    ASSERT_TRUE(Tables().TryGetShopSaleData(21, pair));
    EXPECT_EQ(pair.INDEX, 11) << "the first pair in file order";
    EXPECT_FALSE(Tables().TryGetShopSaleData(10, pair));
}

TEST_F(TableManagerTest, SaleEventsMarkTheShopInFileOrder)
{
    const std::string running = R"([{"ACTION":{"TYPE":2},"UNIXTIME":{"STDT":1709251200000},"SHOP":[{"INDEX":11,"SALE_INDEX":21}]}])";
    const std::string over = R"([{"ACTION":{"TYPE":2},"UNIXTIME":{"STDT":1704067200000,"EDDT":1706745600000},
        "SHOP":[{"INDEX":11,"SALE_INDEX":21}]}])";
    // Row 12 belongs to no pair and starts out hidden, which shows how far an event reaches: a
    // running one leaves it hidden, one that is over turns it on.
    const std::string bothShown = R"([{"INDEX":11,"ACTIVE":true},{"INDEX":21,"ACTIVE":true},{"INDEX":12,"ACTIVE":false}])";
    // The -1 is what rules out a purchase. In the table above the field is absent and row 21 still
    // counts as buyable, so a missing MAX_PURCHASE is not the same as -1.
    const std::string saleUnbuyable = R"([{"INDEX":11,"ACTIVE":true},{"INDEX":21,"ACTIVE":true,"MAX_PURCHASE":-1}])";
    struct Case {
        const char* Name;
        std::optional<std::string> Events;
        std::optional<std::string> Shop;
        std::map<int32_t, bool> Active;
    };
    const Case cases[] = {
        // a running sale hides the normal row while the sale row can still be bought
        { "Running", running, bothShown, { { 11, false }, { 21, true }, { 12, false } } },
        // a sale row that allows no purchase at all is hidden instead of its normal row
        { "RunningSaleRowUnbuyable", running, saleUnbuyable, { { 11, true }, { 21, false } } },
        // an event that is over shows every row but its own sale rows
        { "Over", over, bothShown, { { 11, true }, { 21, false }, { 12, true } } },
        // the fixture: the spring sale hides 10, then the later event that is over shows every row again
        { "LaterEventShowsAgain", std::nullopt, std::nullopt, { { 10, true }, { 20, true }, { 11, true }, { 21, false } } },
    };
    for (const Case& c : cases) {
        std::map<kTABLE, std::optional<std::string>> replaced;
        // A nullopt in the case means that the fixture's own table is kept. It must not be copied
        // into the map, where a nullopt entry takes the table away, as the VALUE test does.
        if (c.Events)
            replaced[kTABLE::CURRENCYSALE] = c.Events;
        if (c.Shop)
            replaced[kTABLE::SHOP] = c.Shop;
        // The marks are written into the rows during the load, so each case loads afresh;
        // otherwise the rows that one case hid could stay hidden for the next.
        Tables().LoadDefaultBundles(datatest::FixtureTables(replaced));
        for (auto [index, active] : c.Active)
            EXPECT_EQ(IsActive(index), active) << c.Name << ": row " << index;
    }
}

TEST_F(TableManagerTest, StoreReviewModeLeavesTheShopAsTheFileSays)
{
    // The server data and its review version must be in place before the load, because that is
    // when the holder decides whether sale events may touch the shop.
    Data().SetServerData();
    Data().ServerData()->REVIEW_VERSION = Constants::kVERSION;
    Tables().LoadDefaultBundles(datatest::FixtureTables());
    EXPECT_TRUE(IsActive(10));
    // This row tells the two modes apart: the same fixture loaded without the review version shows
    // row 20, because the later event that is over turns it on.
    EXPECT_FALSE(IsActive(20));
    EXPECT_FALSE(IsActive(21));
}

TEST_F(TableManagerTest, RegainingFocusReloadsTheShop)
{
    // The text sits behind a shared pointer that the source captures by value. The holder keeps
    // the source for later reloads, so the text must stay alive with it, and a change made through
    // the pointer reaches the next read.
    auto shop = std::make_shared<std::string>(R"([{"INDEX":1,"ACTIVE":true}])");
    Tables().LoadDefaultBundles([shop](kTABLE table) -> std::optional<std::string> {
        if (table == kTABLE::SHOP)
            return *shop;
        return datatest::FixtureTables()(table);
    });
    EXPECT_EQ(Tables().GetShopDatas().size(), 1u);
    *shop = R"([{"INDEX":1,"ACTIVE":true},{"INDEX":2,"ACTIVE":true}])";
    // Losing focus must not reload: the new text with two rows is already in place, yet one row is
    // still served. Only the raise with true reads the source again.
    game::GameManager::OnApplicationFocusEvent.Raise(false);
    EXPECT_EQ(Tables().GetShopDatas().size(), 1u);
    game::GameManager::OnApplicationFocusEvent.Raise(true);
    EXPECT_EQ(Tables().GetShopDatas().size(), 2u);
}

TEST_F(TableManagerTest, SaleAndOfferwallEventLookups)
{
    using kTYPE = CurrencyActionData::kTYPE;
    EXPECT_EQ(Tables().GetCurrencySaleData().size(), 4u);
    EXPECT_EQ(Tables().GetCurrencySaleData(kTYPE::OFFERWALL).size(), 2u);
    EXPECT_EQ(Tables().GetCurrencySaleData(kTYPE::SHOP).size(), 2u);
    EXPECT_EQ(Tables().GetCurrencySaleData(kTYPE::OFFERWALL, game::kOFFERWALL_TYPE::TAPJOY).size(), 1u);
    EXPECT_TRUE(Tables().GetCurrencySaleData(kTYPE::SHOP, game::kOFFERWALL_TYPE::TAPJOY).empty());

    struct Case {
        const char* Name;
        bool Valid;
    };
    // TAPJOY's event ended in February; CARROT's has no end.
    for (const Case& c : { Case { "TAPJOY", false }, Case { "CARROT", true }, Case { "IRONSOURCE", false }, Case { "", false } })
        EXPECT_EQ(Tables().IsValidOfferwallEvent(std::string_view(c.Name)), c.Valid) << c.Name;
    EXPECT_FALSE(Tables().IsValidOfferwallEvent(game::kOFFERWALL_TYPE::TAPJOY));
    EXPECT_TRUE(Tables().IsValidOfferwallEvent(game::kOFFERWALL_TYPE::CARROT));
    EXPECT_EQ(Tables().GetCurrencySaleData()[2].UNIXTIME.EDDT, 99999999999999);
    EXPECT_TRUE(Tables().IsAnyOfferwallEvent());

    // TAPJOY now has the only event, and its window is a single millisecond, with start and end
    // both 1710072000000. It can be valid only if the clock stands on that very value and both
    // comparisons include their end.
    Tables().LoadDefaultBundles(datatest::FixtureTables({ { kTABLE::CURRENCYSALE,
        R"([{"ACTION":{"TYPE":1,"VALUE":"TAPJOY"},"UNIXTIME":{"STDT":1710072000000,"EDDT":1710072000000}}])" } }));
    EXPECT_TRUE(Tables().IsValidOfferwallEvent(game::kOFFERWALL_TYPE::TAPJOY)) << "both ends of the window count";
    // One millisecond later the same event is over. There is no reload in between, so the window
    // is checked against the clock at each call and not settled during the load.
    engine::Clock::Pin(datatest::kFixtureNow + 1);
    EXPECT_FALSE(Tables().IsAnyOfferwallEvent());
}

TEST(CurrencySaleDataTest, ShopSalesRunOnLocalTimeOfferwallsOnTheGameClock)
{
    // Local time is set nine hours ahead, far enough to tell the clocks apart. In the window from
    // one to ten hours after now, localNow lies inside and now lies before the start, so the shop
    // event (type 2) is valid and the offerwall event (type 1) is not.
    const int64_t now = datatest::kFixtureNow, hour = 3600 * 1000, localNow = now + 9 * hour;
    struct Case {
        const char* Name;
        int Type;
        int64_t Start, End;
        bool Valid;
    };
    // Both ends are inclusive: a shop event ending at localNow is valid, one ending a millisecond
    // earlier is not. The last case runs from 0 to about 4.3e14, far beyond either clock, so it
    // fails for its type and not for its time; the ll suffix keeps that product in 64 bits.
    const Case cases[] = {
        { "ShopInLocalWindow", 2, now + hour, now + 10 * hour, true },
        { "OfferwallOutsideOnUTC", 1, now + hour, now + 10 * hour, false },
        { "OfferwallAtItsStart", 1, now, now + hour, true },
        { "ShopAtItsEnd", 2, now, localNow, true },
        { "ShopJustOver", 2, now, localNow - 1, false },
        { "UnknownKindNever", 3, 0, UINT32_MAX * 100000ll, false },
    };
    for (const Case& c : cases) {
        game::CurrencySaleData event;
        event.ACTION.TYPE = CurrencyActionData::kTYPE(c.Type);
        event.UNIXTIME = { c.Start, c.End };
        EXPECT_EQ(event.IsValidEvent(now, localNow), c.Valid) << c.Name;
    }
    game::CurrencySaleData event;
    // Each pair is the normal index followed by the sale index. The kTYPE argument picks the side
    // to compare, so 21 matches as SALE but 11 does not, and 20 is not found as DEFAULT.
    event.SHOP = { { 10, 20 }, { 11, 21 } };
    EXPECT_TRUE(event.Contains(game::CurrencyShopData::kTYPE::SALE, 21));
    EXPECT_FALSE(event.Contains(game::CurrencyShopData::kTYPE::SALE, 11));
    EXPECT_EQ(event.TryGetShopData(game::CurrencyShopData::kTYPE::DEFAULT, 11)->SALE_INDEX, 21);
    EXPECT_EQ(event.TryGetShopData(game::CurrencyShopData::kTYPE::DEFAULT, 20), nullptr);
}

TEST_F(TableManagerTest, TutorialEpisodeAndLobbyLineLookups)
{
    const auto& steps = Tables().GetTutorialDatas();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].STRING_INDEX, 9001);
    EXPECT_EQ(steps[0].MOUSE.DIRECTION, game::MouseData::kDIRECTION::Bottom);
    EXPECT_TRUE(steps[0].IS_RATIO);
    EXPECT_EQ(steps[1].TARGET_POS.X, 0.f) << "an absent nested record exists with zero values";

    const auto& directions = Tables().GetDirectionData();
    ASSERT_EQ(directions.size(), 4u);
    EXPECT_EQ(directions[0].TYPE, game::DirectionData::kTYPE::Prologue);
    EXPECT_EQ(directions[2].PAY.NEED_INDEX, 210);
    EXPECT_EQ(directions[3].IF.size(), 2u);
    EXPECT_EQ(directions[3].IF[1].NEED_TYPE, game::IfData::kTYPE::Story);

    EXPECT_EQ(Keys(Tables().GetLobbyScriptDatas(2), &game::LobbyScriptData::INDEX), (std::vector<int32_t> { 1, 3 }));
    EXPECT_EQ(Keys(Tables().GetLobbyScriptDatas(3), &game::LobbyScriptData::INDEX), (std::vector<int32_t> { 2 }));
    EXPECT_TRUE(Tables().GetLobbyScriptDatas(5).empty());
    EXPECT_EQ(Tables().GetLobbyScriptDatas(2)[0]->SCRIPT.KOREAN, "안녕");
}

TEST_F(TableManagerTest, GalleryGroupsPerCharacter)
{
    using game::GalleryData;
    EXPECT_EQ(Keys(Tables().GetGalleryData(2), &GalleryData::ITEM_CODE), (std::vector<int32_t> { 1001, 1002, 1003 }));
    // Item 1002 drops out here because its DIARY_ORDER is 0, as the check below shows: 0 means no
    // place in the order.
    EXPECT_EQ(Keys(Tables().GetGalleryDataOrderable(2), &GalleryData::ITEM_CODE), (std::vector<int32_t> { 1001, 1003 }));
    EXPECT_EQ(Keys(Tables().GetGalleryData(3), &GalleryData::ITEM_CODE), (std::vector<int32_t> { 1003 }));
    EXPECT_EQ(Tables().GetGalleryData(2, 1002)->DIARY_ORDER, 0);
    EXPECT_EQ(Tables().GetGalleryData(3, 1003)->REPLAY.REPLAY_TYPE, game::kREPLAY_TYPE::Ending);
    EXPECT_EQ(Tables().GetGalleryData(2, 1003)->REPLAY.DIRECTION_INDEX, 0) << "the character's own row, not character 3's";
    EXPECT_EQ(Tables().GetGalleryData(2, 999), nullptr);

    LogCapture log;
    EXPECT_TRUE(Tables().GetGalleryData(5).empty());
    EXPECT_TRUE(Tables().GetGalleryDataOrderable(5).empty());
    EXPECT_EQ(Tables().GetGalleryData(5, 1001), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TableManager::GetGalleryData - no gallery row of character 5"));
}

// Unlike the fixture class above, this one loads nothing in SetUp. Each test chooses its own
// source, either the fixture tables or, with no argument, the built-in ones, and must load before
// its first lookup.
class ServerTableManagerTest : public datatest::DataTest {
protected:
    static game::ServerTableManager& Server() { return *game::ServerTableManager::Instance(); }
};

TEST_F(ServerTableManagerTest, LookupsOfTheRulesTables)
{
    LogCapture log;
    Server().LoadServerTables(datatest::FixtureTables());
    // This check has to stay right after the load, because the lookups at the end of the test log
    // errors on purpose.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    struct Case {
        const char* Name;
        bool Found;
        bool Expected;
    };
    // The lookups run while this array is being filled, so the tables must be loaded by now. A row
    // that exists and one that does not are paired for each kind, which catches a lookup that
    // gives the same answer to both.
    const Case cases[] = {
        { "direction 1002", Server().GetDirectionData(1002) != nullptr, true },
        { "direction 5", Server().GetDirectionData(5) != nullptr, false },
        { "attendance 3", Server().GetAttendanceData(3) != nullptr, true },
        { "attendance 9", Server().GetAttendanceData(9) != nullptr, false },
        { "character 6", Server().GetCharacterData(6) != nullptr, true },
        { "character 7", Server().GetCharacterData(7) != nullptr, false },
        { "item 211", Server().GetItemData(211) != nullptr, true },
        { "item 5", Server().GetItemData(5) != nullptr, false },
        { "mission 3", Server().GetMissionData(3) != nullptr, true },
        { "mission 0", Server().GetMissionData(0) != nullptr, false },
        { "shop 21", Server().GetShopData(21) != nullptr, true },
        { "shop 22", Server().GetShopData(22) != nullptr, false },
        { "select 102", Server().GetSelectData(102) != nullptr, true },
        { "select 1 (a group, not an index)", Server().GetSelectData(1) != nullptr, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Found, c.Expected) << c.Name;
    EXPECT_EQ(Server().GetAttendanceData(3)->REWARD.size(), 2u);
    EXPECT_EQ(Server().GetSelectData(102)->PAY.NEED_QTY, 20);
    EXPECT_EQ(Keys(Server().GetItemDatas(ItemData::kTYPE::Goods), &ItemData::ITEM_CODE), (std::vector<int32_t> { 200, 201, 202 }));
    EXPECT_EQ(Server().GetMissionDatas().size(), 3u);
    EXPECT_EQ(Server().GetValue(Constants::kVALUE_MISSION_CHANGE_PRICE), 50);
    EXPECT_EQ(Server().GetItemType(Constants::kITEM_HINT), ItemData::kTYPE::Goods);
    EXPECT_TRUE(Server().Tables().Tutorials.empty() && Server().Tables().CurrencySales.empty());

    // The rules ask only for rows the built-in tables define: a missing one is an error.
    EXPECT_EQ(Server().GetValue(30010), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ServerTableManager::GetValue - the built-in VALUE table has no row 30010"));
    EXPECT_EQ(Server().GetItemType(5), ItemData::kTYPE::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ServerTableManager::GetItemType - the built-in ITEM table has no item 5"));
}

TEST_F(ServerTableManagerTest, ShippedTablesLoadCleanlyAndDefineWhatTheRulesAskFor)
{
    LogCapture log;
    Server().LoadServerTables();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (int32_t key = Constants::kVALUE_DAILY_SHOP_AD_REWARD; key <= Constants::kVALUE_FAVOR_MIDDLE; ++key)
        if (key != 30010) {
            EXPECT_NE(Server().Tables().FindValue(key), nullptr) << key;
        }
    for (int32_t item : { Constants::kITEM_CASH, Constants::kITEM_HINT, int32_t(game::kITEM::AdRemove) })
        EXPECT_NE(Server().GetItemData(item), nullptr) << item;
    for (auto table : game::ServerTableManager::kTABLES)
        EXPECT_TRUE(engine::ResourceFolder::Exists(game::ServerTableManager::ResourcePath(table) + ".json")) << engine::EnumName(table);
    ASSERT_FALSE(Server().Tables().Directions.empty());
    EXPECT_EQ(Server().Tables().Directions.front().TYPE, game::DirectionData::kTYPE::Prologue);
}

}
