// DataManager at the start of a run: settings, the run's server data and the game clock, sign-in with
// the day-change rule, whole saves, and a saved record that cannot be read.
#include "DataFixture.h"
#include "data/Constants.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "server/NetworkManager.h"
#include "shell/GameManager.h"
#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using game::UserData;

namespace {

using DataManagerTest = datatest::DataTest;

using datatest::StoredRecord;

TEST_F(DataManagerTest, SettingsOnAFreshDeviceAreTheDefaultsAndSaveWhole)
{
    Data().LoadSettingData();
    EXPECT_EQ(Data().SettingData(), game::SettingData {});
    EXPECT_TRUE(Data().SettingData().VIB);
    EXPECT_TRUE(Data().SettingData().PUSH);
    EXPECT_EQ(Data().SettingData().BGM_VOLUMN, 1.f);
    EXPECT_TRUE(Data().SettingData().IS_AGE_RESTRICTED_USER);

    // 0.5 and Guest both differ from the defaults, so values read back from the store cannot be
    // mistaken for a fresh SettingData.
    Data().SettingData().BGM_VOLUMN = 0.5f;
    Data().SettingData().LOGIN_TYPE = game::SettingData::kLOGIN_TYPE::Guest;
    ASSERT_TRUE(Data().SaveSettingData());
    EXPECT_EQ(Store().GetString("SettingData"), engine::ToJsonText(Data().SettingData()));
    // Clears the settings in memory, so the load that follows can pass only by reading them from
    // the store.
    Data().SettingData() = {};
    Data().LoadSettingData();
    EXPECT_EQ(Data().SettingData().BGM_VOLUMN, 0.5f);
    EXPECT_EQ(Data().SettingData().LOGIN_TYPE, game::SettingData::kLOGIN_TYPE::Guest);
}

TEST_F(DataManagerTest, ServerDataHoldsTheLocalDefaultsAndStartsTheGameClock)
{
    EXPECT_EQ(Data().ServerData(), nullptr);
    std::vector<bool> answers;
    game::GameManager::Instance()->ClearTick();
    // The callback runs before SetServerData returns, and exactly once: the list is compared on
    // the next line and must hold a single false, meaning no error.
    Data().SetServerData([&](bool error) { answers.push_back(error); });
    EXPECT_EQ(answers, std::vector<bool> { false });
    const game::ServerData* server = Data().ServerData();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->DT, datatest::kFixtureNow);
    EXPECT_EQ(server->ESSENTIAL_VERSION, 15);
    EXPECT_EQ(server->REVIEW_VERSION, 0);
    EXPECT_EQ(server->URL, "");
    EXPECT_TRUE(server->NOTICE.empty());
    EXPECT_EQ(server->VERSION, (game::VersionData { 0, 0, game::Constants::kVERSION }));

    // Exact equality is possible because the fixture pins the clock, so no time passes between the
    // two calls.
    EXPECT_EQ(game::NetworkManager::GetCurrentTime(), datatest::kFixtureNow);
    // Seoul is nine hours ahead of UTC all year.
    EXPECT_EQ(game::NetworkManager::GetLocalCurrentTime(), datatest::kFixtureNow + 9 * 3600 * 1000);
    // The game time follows the server time and not the device clock: the clock is still pinned at
    // kFixtureNow, yet the current time becomes 1000.
    Data().SetServerDT(1000);
    EXPECT_EQ(Data().ServerDT(), 1000);
    EXPECT_EQ(game::NetworkManager::GetCurrentTime(), 1000);
}

TEST_F(DataManagerTest, FirstSignInCreatesAndSavesAFreshRecordAtOnce)
{
    // Before sign-in there is no record, and the accessors answer null instead of creating one.
    EXPECT_EQ(Data().UserData(), nullptr);
    EXPECT_EQ(Data().UserStoryData(), nullptr);
    Data().SetServerData();
    Data().SetUserDataLocal();
    const UserData* r = Data().UserData();
    ASSERT_NE(r, nullptr);
    // A default UserData has 0 here, so the 2 is set by the sign-in itself.
    EXPECT_EQ(r->LOBBY_CHARACTER, 2);
    EXPECT_EQ(r->AD.SHOP_AD_EDDT, 0);
    EXPECT_EQ(r->ATTENDANCE.COUNT, 0);
    EXPECT_EQ(r->DT, datatest::kFixtureNow);
    EXPECT_EQ(r->ACTIVE_DT, datatest::kFixtureNow);
    EXPECT_TRUE(r->ITEM.empty() && r->MAIL.empty() && r->STORY.CLEAR.empty() && r->ILLUST.empty());
    EXPECT_FALSE(Data().LostSavedProgress());
    // StoredRecord parses the store afresh and gives nullopt when nothing readable is there. That
    // never equals a record, so a missing save fails this line too.
    EXPECT_EQ(StoredRecord(), *r);
    // The part accessors point into the loaded record and do not return copies, so a change made
    // through them is a change to the record that gets saved.
    EXPECT_EQ(Data().UserStoryData(), &Data().UserData()->STORY);
    EXPECT_EQ(Data().UserAdData(), &Data().UserData()->AD);
    EXPECT_EQ(Data().UserMailData(), &Data().UserData()->MAIL);
    EXPECT_EQ(Data().UserAttendanceData(), &Data().UserData()->ATTENDANCE);
}

// Times are milliseconds since 1970 in UTC; the local day is worked out from them with the pinned
// time zone.
struct DayCase {
    const char* Name;
    int64_t LastSignIn; // the stored DT
    int64_t Now;
    bool Renewed;
};

void PrintTo(const DayCase& c, std::ostream* os) { *os << c.Name; }

class DayChangeTest : public datatest::DataTest, public testing::WithParamInterface<DayCase> { };

// Times in Seoul (UTC+9): the day changes at local midnight, not at midnight UTC.
TEST_P(DayChangeTest, AdvertisementCountersRenewOnANewLocalDay)
{
    const DayCase& c = GetParam();
    // The advertisement time starts at a non-zero value so that a reset to 0 shows. The lobby
    // character and the attendance count are set to prove that a new day leaves them alone.
    UserData saved;
    saved.DT = c.LastSignIn;
    saved.LOBBY_CHARACTER = 5;
    saved.AD.SHOP_AD_EDDT = 1710000000000;
    saved.ATTENDANCE.COUNT = 4;
    ASSERT_TRUE(Store().SetString("UserData", engine::ToJsonText(saved)));
    // The clock must be pinned before SetServerData, which takes the run's time from it. Pinned
    // later, the server data would still hold kFixtureNow.
    engine::Clock::Pin(c.Now);
    Data().SetServerData();
    Data().SetUserDataLocal();

    const UserData* r = Data().UserData();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AD.SHOP_AD_EDDT, c.Renewed ? 0 : 1710000000000);
    EXPECT_EQ(r->LOBBY_CHARACTER, 5);
    EXPECT_EQ(r->ATTENDANCE.COUNT, 4);
    // The sign-in stamps move to the current time in every case, even when the day is the same or
    // the clock has gone back.
    EXPECT_EQ(r->DT, c.Now);
    EXPECT_EQ(r->ACTIVE_DT, c.Now);
    EXPECT_EQ(StoredRecord(), *r);
}

// For AcrossLocalMidnight, adding nine hours (32400000 ms) and dividing by 86400000 gives day
// 19791 for the last sign-in and 19792 for now, so the counter renews; without the nine hours both
// fall on day 19791. The rule asks whether the day differs, not whether it is later, which is why
// setting the clock back a day renews as well.
INSTANTIATE_TEST_SUITE_P(SignIns, DayChangeTest,
    testing::Values(
        // 2024-03-10 00:05 and 00:30 local
        DayCase { "SameLocalDay", 1709996700000, 1709998200000, false },
        // 2024-03-09 23:50 local → 2024-03-10 00:30 local: the same date in UTC, a new one here
        DayCase { "AcrossLocalMidnight", 1709995800000, 1709998200000, true },
        // 2024-02-29 23:55 → 2024-03-01 00:10 local: across a month end in a leap year
        DayCase { "AcrossMonthEnd", 1709218500000, 1709219400000, true },
        DayCase { "NeverSignedIn", 0, 1709998200000, true },
        // the clock set back within the day (08:00 → 00:30 local), and to the day before
        DayCase { "ClockSetBackSameDay", 1710025200000, 1709998200000, false },
        DayCase { "ClockSetBackADay", 1710115200000, 1709998200000, true }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DataManagerTest, SignInKeepsASavedRecordAsItIsApartFromTheSignInStamps)
{
    UserData saved;
    // 200 seconds before the pinned time and on the same local day, so the day-change rule has no
    // part in the result.
    saved.DT = 1709998000000;
    saved.NAME = "Mina";
    saved.ITEM = { { 200, -3, 0, 0 }, { 4242, 1, 0, 0 } };
    saved.STORY.FAVOR = { { 9, 10 } };
    saved.CRDT = 123;
    // The added space makes the stored text differ from what ToJsonText writes. JSON allows it
    // after the value, so the record must still load.
    ASSERT_TRUE(Store().SetString("UserData", engine::ToJsonText(saved) + " "));
    engine::Clock::Pin(1709998200000);
    Data().SetServerData();
    Data().SetUserDataLocal();
    UserData expected = saved;
    // The saved record has no lobby character (0), so sign-in fills in 2. DayChangeTest shows that
    // one already chosen, 5, is kept.
    expected.LOBBY_CHARACTER = 2;
    expected.DT = expected.ACTIVE_DT = 1709998200000;
    EXPECT_EQ(*Data().UserData(), expected);
    EXPECT_FALSE(Data().LostSavedProgress());
}

TEST_F(DataManagerTest, AnUnreadableRecordIsKeptAsideAndThePlayerIsToBeTold)
{
    // Valid JSON with a wrong member type: the text parses, but reading it as a record fails. The
    // readable NAME is not rescued, and the player starts with a wholly fresh record.
    const std::string broken = R"({"NAME":"Mina","ITEM":[{"ITEM_CODE":"gems"}]})";
    ASSERT_TRUE(Store().SetString("UserData", broken));
    LogCapture log;
    Data().SetServerData();
    Data().SetUserDataLocal();

    EXPECT_TRUE(Data().LostSavedProgress());
    ASSERT_NE(Data().UserData(), nullptr);
    EXPECT_EQ(Data().UserData()->NAME, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DataManager::SetUserDataLocal - the saved UserData cannot be read"));
    auto aside = game::PreferenceManager::Instance()->KeptAsideKey("UserData");
    ASSERT_TRUE(aside);
    // The old text must be copied to another key before the fresh record is saved, because that
    // save overwrites "UserData". The copy is compared character for character.
    EXPECT_EQ(Store().GetString(*aside), broken);
    EXPECT_EQ(StoredRecord(), *Data().UserData());
}

TEST_F(DataManagerTest, SavingWithoutARecordIsRefused)
{
    LogCapture log;
    EXPECT_FALSE(Data().SaveUserData());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DataManager::SaveUserData - no record is loaded"));
    // Besides returning false, the refused save must leave the store untouched, so no empty record
    // can take the place of a player's progress.
    EXPECT_FALSE(Store().HasKey("UserData"));
}

TEST_F(DataManagerTest, MissionOfARecordWithoutOneIsDrawnFromTheTable)
{
    // The mission is drawn from the loaded tables, so they have to be in place before
    // UserMissionData is first called.
    game::TableManager::Instance()->LoadDefaultBundles(datatest::FixtureTables());
    Data().SetServerData();
    Data().SetUserDataLocal();
    game::UserMissionData* mission = Data().UserMissionData();
    ASSERT_NE(mission, nullptr);
    // Any of the three missions will do, since the test does not fix which one is drawn. An INDEX
    // of 0 is what marks a record without a mission.
    EXPECT_TRUE(mission->INDEX >= 1 && mission->INDEX <= 3) << mission->INDEX;
    // Kept until the next saving operation, and not drawn again.
    const int32_t drawn = mission->INDEX;
    EXPECT_EQ(Data().UserMissionData()->INDEX, drawn);
    // Sign-in saved the record before the draw, and the draw itself does not save, so the store
    // still holds 0.
    EXPECT_EQ(StoredRecord()->MISSION.INDEX, 0);
}

}
