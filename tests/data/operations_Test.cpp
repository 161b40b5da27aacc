// The player operations through DataManager: refused cases save nothing and do not call back;
// allowed ones save the changed record and call back once; a save the store refuses undoes the
// operation; random sequences keep the saved record equal to the one in memory.
#include "DataFixture.h"
#include "data/DataManager.h"
#include "data/InventoryRules.h"
#include "data/ShortageShop.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Random.h"
#include "shell/Installed.h"
#include "story/StoryManager.h"
#include <gtest/gtest.h>

namespace {

using game::DataManager;
using game::UserData;

using datatest::StoredRecord;

using OperationsTest = datatest::SignedInTest;

/// One operation: `Setup` prepares the record (not saved), `Run` calls the operation and counts
/// callbacks, `Check` compares the record after an allowed run with the one before.
struct OpCase {
    const char* Name;
    std::function<void(UserData&)> Setup;
    std::function<void(DataManager&, int& calls)> Run;
    bool Allowed;
    std::function<void(const UserData& before, const UserData& after)> Check;
};

void PrintTo(const OpCase& c, std::ostream* os) { *os << c.Name; }

// Replaces the whole item list with one row of item 200, so a Check function can read the amount
// at ITEM[0].
auto Gems(int32_t qty) { return [qty](UserData& u) { u.ITEM = { { .ITEM_CODE = 200, .QTY = qty } }; }; }
auto Nothing() { return [](UserData&) { }; }
auto CountQueue(int& calls) { return [&calls](DataManager::ItemQueue) { ++calls; }; }

class OperationCaseTest : public OperationsTest, public testing::WithParamInterface<OpCase> { };

TEST_P(OperationCaseTest, SavesAndCallsBackOnlyWhenAllowed)
{
    const OpCase& c = GetParam();
    UserData& user = *Data().UserData();
    // Two copies with different jobs: this one is taken before Setup and stands for what is saved,
    // while the next one is taken after it. Setup changes only memory, so after a refusal the
    // record in memory must equal the later copy and the store must still equal this one.
    const UserData stored = user;
    c.Setup(user);
    const UserData before = user;
    int calls = 0;
    c.Run(Data(), calls);
    if (c.Allowed) {
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(StoredRecord(), user);
        if (c.Check)
            c.Check(before, user);
    } else {
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(user, before);
        EXPECT_EQ(StoredRecord(), stored);
    }
}

// The limits are tested a millisecond apart. A mission ending at kNow + 1 still runs and one that
// ended at kNow - 1 can be finished; the shop ad is refused while its end equals kNow and allowed
// when the end is kNow - 1.
const int64_t kNow = datatest::kFixtureNow;

INSTANTIATE_TEST_SUITE_P(Operations, OperationCaseTest,
    testing::Values(
        OpCase { "GiftGiven", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 210, .QTY = 1 } }; },
            [](DataManager& d, int& n) { d.ReqSendGift(210, 2, [&] { ++n; }); }, true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.ITEM[0].QTY, 0);
                EXPECT_EQ(game::rules::GetFavor(a, 2), 5);
                ASSERT_EQ(a.STORY.GIFT.size(), 1u);
                EXPECT_EQ(a.STORY.GIFT[0].ITEM, std::vector<int32_t> { 210 });
            } },
        OpCase { "GiftForAnotherCharacter", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 210, .QTY = 1 } }; },
            [](DataManager& d, int& n) { d.ReqSendGift(210, 3, [&] { ++n; }); }, false },
        OpCase { "GiftGivenTwice", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 211, .QTY = 2 } }; u.STORY.GIFT = { { 4, { 211 } } }; },
            [](DataManager& d, int& n) { d.ReqSendGift(211, 4, [&] { ++n; }); }, false },
        OpCase { "StartPaysOnce", Gems(5), [](DataManager& d, int& n) { d.ReqStartStory(1003, [&] { ++n; }); }, false },
        OpCase { "StartFreeDropsTemporaries", [](UserData& u) { u.STORY.TEMP_FAVOR = { { 2, 3 } }; },
            [](DataManager& d, int& n) { d.ReqStartStory(1002, [&] { ++n; }); }, true,
            [](const UserData&, const UserData& a) { EXPECT_TRUE(a.STORY.TEMP_FAVOR.empty()); } },
        OpCase { "ClearMainCommitsTemporaries",
            [](UserData& u) { u.STORY.SCENE_NUMBER = 1; u.STORY.TEMP_FAVOR = { { 2, 3 } }; u.STORY.TEMP_REWARD = { { .ITEM_CODE = 1001, .QTY = 1 } }; },
            [](DataManager& d, int& n) {
                game::DirectionData row;
                row.INDEX = 1002;
                d.ReqClearStory(row, {}, CountQueue(n));
            },
            true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.STORY.SCENE_NUMBER, 2);
                EXPECT_EQ(a.STORY.REWARD_SCENE_NUMBER, 1);
                EXPECT_EQ(game::rules::GetFavor(a, 2), 3);
                EXPECT_EQ(game::rules::GetItemQty(a, 200), 10);
                EXPECT_EQ(a.ILLUST, std::vector<int32_t> { 1001 });
                ASSERT_EQ(a.STORY.CLEAR.size(), 1u);
                EXPECT_EQ(a.STORY.CLEAR[0].DT, kNow);
            } },
        OpCase { "ClearGiftEpisodeKeepsTheScene", [](UserData& u) { u.STORY.SCENE_NUMBER = 2; },
            [](DataManager& d, int& n) { d.ReqClearStory(game::DirectionData { .INDEX = 1003 }, {}, CountQueue(n)); }, true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.STORY.SCENE_NUMBER, 2);
                ASSERT_EQ(a.STORY.CLEAR.size(), 1u);
                EXPECT_EQ(a.STORY.CLEAR[0].INDEX, 1003);
            } },
        OpCase { "ClearUnknownDirection", Nothing(),
            [](DataManager& d, int& n) { d.ReqClearStory(game::DirectionData { .INDEX = 77 }, {}, CountQueue(n)); }, false },
        OpCase { "EpisodeRewardWithAd", [](UserData& u) { u.STORY.REWARD_SCENE_NUMBER = 1; },
            [](DataManager& d, int& n) { d.ReqObtainEpisodeReward(true, [&] { ++n; }); }, true,
            [](const UserData&, const UserData& a) { EXPECT_EQ(game::rules::GetItemQty(a, 200), 60); } },
        OpCase { "EpisodeRewardCollectedAlready", Nothing(),
            [](DataManager& d, int& n) { d.ReqObtainEpisodeReward(false, [&] { ++n; }); }, false },
        OpCase { "BuySelectWithoutGems", Gems(19), [](DataManager& d, int& n) { d.ReqBuySelect(102, [&] { ++n; }); }, false },
        OpCase { "BuySelect", Gems(20), [](DataManager& d, int& n) { d.ReqBuySelect(102, [&] { ++n; }); }, true,
            [](const UserData&, const UserData& a) { EXPECT_TRUE(game::rules::IsPurchaseSelect(a, 102)); EXPECT_EQ(a.ITEM[0].QTY, 0); } },
        OpCase { "HintWithoutOne", Nothing(), [](DataManager& d, int& n) { d.ReqUseHint([&] { ++n; }); }, false },
        OpCase { "CheckIllustNotNew", Nothing(), [](DataManager& d, int& n) { d.ReqCheckIllust(1001, [&] { ++n; }); }, false },
        OpCase { "FinishMissionNotStarted", Nothing(), [](DataManager& d, int& n) { d.ReqFinishMission(CountQueue(n)); }, false },
        OpCase { "FinishMissionRunning", [](UserData& u) { u.MISSION = { 3, kNow + 1, 0 }; },
            [](DataManager& d, int& n) { d.ReqFinishMission(CountQueue(n)); }, false },
        OpCase { "FinishMissionPassed", [](UserData& u) { u.MISSION = { 3, kNow - 1, 0 }; },
            [](DataManager& d, int& n) { d.ReqFinishMission(CountQueue(n)); }, true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(game::rules::GetItemQty(a, 200), 20);
                EXPECT_NE(a.MISSION.INDEX, 3);
                EXPECT_EQ(a.MISSION.EDDT, 0);
            } },
        OpCase { "ChangeMissionByAdWhileReductionCoolsDown", [](UserData& u) { u.MISSION = { 1, 0, kNow + 1 }; },
            [](DataManager& d, int& n) { d.ReqChangeMission(true, [&] { ++n; }); }, false },
        OpCase { "AttendanceTwiceADay", [](UserData& u) { u.ATTENDANCE = { 1, 1, kNow - 1000 }; },
            [](DataManager& d, int& n) { d.ReqAttendance(2, false, CountQueue(n)); }, false },
        OpCase { "AttendanceWithAdDoubles", Nothing(), [](DataManager& d, int& n) { d.ReqAttendance(3, true, CountQueue(n)); }, true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(game::rules::GetItemQty(a, 200), 60);
                EXPECT_EQ(game::rules::GetItemQty(a, 211), 2);
                EXPECT_EQ(a.ATTENDANCE.COUNT, 1);
            } },
        OpCase { "ShopAdAtItsEnd", [](UserData& u) { u.AD.SHOP_AD_EDDT = kNow; },
            [](DataManager& d, int& n) { d.ReqShopRewardedAd([&] { ++n; }); }, false },
        OpCase { "ShopAdAMillisecondLater", [](UserData& u) { u.AD.SHOP_AD_EDDT = kNow - 1; },
            [](DataManager& d, int& n) { d.ReqShopRewardedAd([&] { ++n; }); }, true,
            [](const UserData&, const UserData& a) { EXPECT_EQ(game::rules::GetItemQty(a, 200), 200); } },
        OpCase { "ObtainExpiredMailNothing",
            [](UserData& u) { u.MAIL = { { .EDDT = kNow - 1, .MAIL_ID = 7, .REWARD = { { .ITEM_CODE = 200, .QTY = 5 } } } }; },
            [](DataManager& d, int& n) { d.ReqObtainMail(0, CountQueue(n)); }, true,
            [](const UserData& b, const UserData& a) { EXPECT_EQ(a, b); } },
        OpCase { "DeleteKeepsUnopenedAndUntaken",
            [](UserData& u) { u.MAIL = { { .MAIL_ID = 1, .OPEN_DT = 5, .OBTAIN_DT = 5 }, { .MAIL_ID = 2, .OPEN_DT = 5 }, { .MAIL_ID = 3 } }; },
            [](DataManager& d, int& n) { d.ReqDeleteMail(0, [&] { ++n; }); }, true,
            [](const UserData&, const UserData& a) { ASSERT_EQ(a.MAIL.size(), 2u); EXPECT_EQ(a.MAIL[0].MAIL_ID, 2); } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OperationsTest, AFailedSaveUndoesTheOperationAndCallsNothing)
{
    UserData& user = *Data().UserData();
    user.STORY.SCENE_NUMBER = 1;
    user.STORY.TEMP_FAVOR = { { 2, 3 } };
    const UserData before = user;
    const std::string storedText = Store().GetString("UserData");
    // The preference manager pointed at no store: every save is refused.
    auto keep = engine::PreferenceStore::Open(File());
    engine::PreferenceStore::SetDefault(nullptr);
    engine::LogCapture log;
    int calls = 0;
    game::DirectionData row;
    row.INDEX = 1002;
    Data().ReqClearStory(row, {}, CountQueue(calls));
    Data().ReqOfferwall("provider", 10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*Data().UserData(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataManager::ReqClearStory - the record could not be saved; the operation is undone"));
    EXPECT_EQ(keep->GetString("UserData"), storedText);
}

/// Notes each item the shortage check sends the player to the shop for, while it lives.
class ShortageRecorder : public game::ShortageShop {
public:
    void OpenForShortage(int32_t itemCode) override { m_Opened.push_back(itemCode); }
    std::vector<int32_t> m_Opened;

private:
    game::Installed<game::ShortageShop>::Scope m_Installed { *this };
};

TEST_F(OperationsTest, TheShortageCheckOpensTheShopOnlyWhenShortAndAsked)
{
    struct Case {
        const char* Name;
        int32_t Held, Needed;
        bool ShowShop, Has;
        std::vector<int32_t> Opened;
    };
    const Case cases[] = {
        { "enough gems", 30, 30, true, true, {} },
        { "too few gems", 29, 30, true, false, { 200 } },
        { "no gems at all", 0, 1, true, false, { 200 } },
        { "too few, only asked", 29, 30, false, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Data().UserData()->ITEM.clear();
        if (c.Held)
            Data().UserData()->ITEM.push_back({ .ITEM_CODE = 200, .QTY = c.Held });
        const UserData before = *Data().UserData();
        ShortageRecorder shop;
        EXPECT_EQ(Data().HasItemQty(200, c.Needed, c.ShowShop), c.Has);
        EXPECT_EQ(shop.m_Opened, c.Opened);
        EXPECT_EQ(*Data().UserData(), before) << "the check changes nothing";
    }
    // No shop connected: the touch cannot be answered, and the log says so.
    engine::LogCapture log;
    EXPECT_FALSE(Data().HasItemQty(201, 1, true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataManager::HasItemQty - short of item 201 and no shop is connected to open for it"));
}

TEST_F(OperationsTest, RandomSequencesKeepTheSavedRecordEqualAndRefusalsHarmless)
{
    engine::Random::Seed(20240310);
    DataManager& d = Data();
    for (int step = 0; step < 10000; ++step) {
        const UserData before = *d.UserData();
        int calls = 0;
        auto cb = [&] { ++calls; };
        auto qcb = CountQueue(calls);
        switch (engine::Random::Range(0, 11)) {
        case 0: d.ReqSendGift(engine::Random::Range(209, 213), engine::Random::Range(2, 4), cb); break;
        case 1: d.ReqStartStory(engine::Random::Range(1001, 1004), cb); break;
        case 2: d.ReqClearStory(game::DirectionData { .INDEX = engine::Random::Range(1001, 1005) }, {}, qcb); break;
        case 3: d.ReqBuySelect(engine::Random::Range(101, 103), cb); break;
        case 4: d.ReqRewardSelect(engine::Random::Range(100, 102), [&](game::SelectRewardData) { ++calls; }); break;
        case 5: d.ReqUseHint(cb); break;
        case 6: d.ReqObtainEpisodeReward(engine::Random::Range(0, 1) == 1, cb); break;
        case 7: d.ReqAttendance(engine::Random::Range(1, 3), false, qcb); engine::Clock::Pin(kNow + step * 3600000LL); break;
        case 8: d.ReqStartMission(cb); break;
        case 9: d.ReqFinishMission(qcb); break;
        case 10: d.ReqShopRewardedAd(cb); break;
        default: d.ReqResetStory(cb); break;
        }
        if (calls == 0) {
            ASSERT_EQ(*d.UserData(), before) << "step " << step;
        }
        ASSERT_EQ(StoredRecord(), *d.UserData()) << "step " << step;
    }
}

}
