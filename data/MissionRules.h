#pragma once
// The rules of the timed mission and of daily attendance, as functions on a player record, the rule
// tables and the moment `now` (the clock each rule reads is the caller's choice: DataManager passes
// the device clock). A rule that returns false (refused) has left the record exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"
#include <queue>

namespace game::rules {

/// Seconds until the mission completes, toward zero; negative once passed.
int64_t GetRemainMissionSeconds(const UserData& user, int64_t now);
bool IsCompleteMission(const UserData& user, int64_t now);
/// Another mission index drawn uniformly from the first to the last row's INDEX, differing from the
/// current one; 0 (logged) when the table leaves no other index.
int32_t DrawOtherMission(const GameTables& tables, int32_t currentIndex);

/// Starts `currentIndex`'s mission now.
void StartMission(UserData& user, const GameTables& tables, int64_t now, int32_t currentIndex);
/// Claims a completed mission: one weighted reward (copied into `granted`), then the next mission.
/// Refused unless the mission runs (EDDT ≠ 0) and has passed, and when the row has nothing to draw.
bool FinishMission(UserData& user, const GameTables& tables, int64_t now, std::queue<ItemQtyData>& granted);
/// Changes to another mission, by advertisement (cool-down) or for gems; EDDT stays.
bool ChangeMission(UserData& user, const GameTables& tables, int64_t now, bool isShowAd);
/// Shortens the running mission, by advertisement (cool-down shared with the change) or for gems.
bool ReductionMission(UserData& user, const GameTables& tables, int64_t now, bool isShowAd);

/// Whether today's attendance is still to take (local calendar days).
bool IsValidAttendance(const UserData& user, int64_t now);
/// Grants attendance row `index` (doubled after an advertisement; the granted entries go into
/// `granted`); refused when taken today already or the row is unknown.
bool Attendance(UserData& user, const GameTables& tables, int64_t now, int32_t index, bool isAd,
    std::queue<ItemQtyData>& granted);

}
