#include "data/MissionRules.h"
#include "data/Constants.h"
#include "data/InventoryRules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/TimeExtension.h"
#include "shell/UtilManagerExtension.h"

namespace game::rules {

namespace {
constexpr int64_t kMS = 1000;

/// Whether the advertisement offers of the mission screen have cooled down.
bool IsAdReady(const UserMissionData& mission, int64_t now) { return mission.AD_EDDT - now <= 0; }
}

int64_t GetRemainMissionSeconds(const UserData& user, int64_t now) { return (user.MISSION.EDDT - now) / kMS; }

bool IsCompleteMission(const UserData& user, int64_t now)
{
    // An EDDT of 0 would otherwise look long past. Whole seconds are compared: with EDDT 10000,
    // now 10500 gives 0 and is not complete, while 11000 gives -1 and is. FinishMission compares
    // milliseconds instead.
    return user.MISSION.EDDT != 0 && GetRemainMissionSeconds(user, now) < 0;
}

int32_t DrawOtherMission(const GameTables& tables, int32_t currentIndex)
{
    // These are the cases in which the loop below could not end or would get a reversed range: no
    // rows, a first and last index that both equal the current one, or a first index above the
    // last. Just the two end rows are read, so the table has to be in ascending INDEX order
    // without gaps for a draw to name an existing row.
    if (tables.Missions.empty() || (tables.Missions.front().INDEX == currentIndex && tables.Missions.back().INDEX == currentIndex)
        || tables.Missions.front().INDEX > tables.Missions.back().INDEX) {
        engine::Log::Error("rules::DrawOtherMission - the mission table leaves no index other than {} to draw", currentIndex);
        return 0;
    }
    int32_t index = currentIndex;
    // Drawing again keeps the other indexes equally likely: with 1 to 3 and current 2, a drawn 2
    // is thrown away.
    while (index == currentIndex)
        index = engine::Random::Range(tables.Missions.front().INDEX, tables.Missions.back().INDEX);
    return index;
}

void StartMission(UserData& user, const GameTables& tables, int64_t now, int32_t currentIndex)
{
    user.MISSION.INDEX = currentIndex;
    // The product is formed in 64 bits; in 32 bits a duration above 2147483 seconds would
    // overflow.
    user.MISSION.EDDT = now + int64_t(RuleValue(tables, Constants::kVALUE_MISSION_NEED_TIME)) * kMS;
    user.MISSION.AD_EDDT = 0;
}

bool FinishMission(UserData& user, const GameTables& tables, int64_t now, std::queue<ItemQtyData>& granted)
{
    // EDDT 0 is a mission already claimed (or never started): without this test it could be claimed
    // again for a second reward.
    if (user.MISSION.EDDT == 0 || user.MISSION.EDDT - now >= 0)
        return false;
    const MissionData* row = tables.FindMission(user.MISSION.INDEX);
    if (!row) {
        engine::Log::Error("rules::FinishMission - the mission table has no row {}", user.MISSION.INDEX);
        return false;
    }
    // The draw works on a copy, so the table's own row is left out of it. The copy has to live
    // until `drawn` is last read.
    std::vector<ItemProbData> rewards = row->REWARD;
    const ItemProbData* drawn = UtilManagerExtension::GetProbRandom(rewards);
    // The next mission is drawn before the reward is paid, so a table without another index
    // refuses the claim with the record unchanged.
    const int32_t next = DrawOtherMission(tables, user.MISSION.INDEX);
    if (!drawn || next == 0) {
        engine::Log::Error("rules::FinishMission - mission {} has no reward to draw or no next mission", user.MISSION.INDEX);
        return false;
    }
    AddItem(user, drawn->ITEM_CODE, drawn->QTY);
    granted.push({ .ITEM_CODE = drawn->ITEM_CODE, .QTY = drawn->QTY });
    // With the end time back at 0, a second claim is refused until StartMission sets a new one.
    user.MISSION = { next, 0, 0 };
    return true;
}

bool ChangeMission(UserData& user, const GameTables& tables, int64_t now, bool isShowAd)
{
    const int32_t price = RuleValue(tables, Constants::kVALUE_MISSION_CHANGE_PRICE);
    // An advertisement needs the cool-down to be over and costs no currency; otherwise the
    // inventory must hold the price.
    if (isShowAd ? !IsAdReady(user.MISSION, now) : !HasItemQty(user, Constants::kITEM_CASH, price))
        return false;
    // Drawn before anything is charged, so a failed draw costs neither currency nor the cool-down.
    const int32_t next = DrawOtherMission(tables, user.MISSION.INDEX);
    if (next == 0)
        return false;
    if (isShowAd)
        user.MISSION.AD_EDDT = now + int64_t(RuleValue(tables, Constants::kVALUE_MISSION_CHANGE_AD_COOLDOWN)) * kMS;
    else
        SpendItem(user, Constants::kITEM_CASH, price);
    user.MISSION.INDEX = next;
    return true;
}

bool ReductionMission(UserData& user, const GameTables& tables, int64_t now, bool isShowAd)
{
    int64_t seconds = 0;
    if (isShowAd) {
        if (!IsAdReady(user.MISSION, now))
            return false;
        user.MISSION.AD_EDDT = now + int64_t(RuleValue(tables, Constants::kVALUE_MISSION_REDUCTION_AD_COOLDOWN)) * kMS;
        seconds = RuleValue(tables, Constants::kVALUE_MISSION_REDUCTION_AD_TIME);
    } else {
        const int32_t price = RuleValue(tables, Constants::kVALUE_MISSION_REDUCTION_PRICE);
        if (!HasItemQty(user, Constants::kITEM_CASH, price))
            return false;
        // The result can be ignored, because HasItemQty has just shown that the entry exists.
        SpendItem(user, Constants::kITEM_CASH, price);
        seconds = RuleValue(tables, Constants::kVALUE_MISSION_REDUCTION_TIME);
    }
    user.MISSION.EDDT -= seconds * kMS;
    return true;
}

bool IsValidAttendance(const UserData& user, int64_t now) { return TimeExtension::IsDifferentDay(now, user.ATTENDANCE.DT); }

bool Attendance(UserData& user, const GameTables& tables, int64_t now, int32_t index, bool isAd,
    std::queue<ItemQtyData>& granted)
{
    if (user.ATTENDANCE.COUNT != 0 && !TimeExtension::IsDifferentDay(user.ATTENDANCE.DT, now))
        return false;
    const AttendanceData* row = tables.FindAttendance(index);
    if (!row) {
        engine::Log::Error("rules::Attendance - the attendance table has no row {}", index);
        return false;
    }
    for (ItemQtyData reward : row->REWARD) {
        reward.QTY = isAd ? reward.QTY * 2 : reward.QTY;
        AddItem(user, reward.ITEM_CODE, reward.QTY);
        granted.push(reward);
    }
    user.ATTENDANCE.COUNT += 1;
    user.ATTENDANCE.DT = now;
    user.ATTENDANCE.INDEX = row->INDEX;
    return true;
}

}
