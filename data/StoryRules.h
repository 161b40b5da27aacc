#pragma once
// The rules of episodes (start, clear, skip, reset, the name), the episode reward, choices and hints,
// as functions on a player record and the rule tables. A rule that returns false (refused) has left
// the record exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"
#include <span>
#include <string>
#include <vector>

namespace game {

/// The result of a rewarded choice: the favour it promises (shown by the favour effect).
struct SelectRewardData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (None, 0), (Favor, 1), (Illust, 2))

    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    int32_t ITEM_DESC { 0 };
    int64_t DT { 0 };
    kTYPE TYPE { kTYPE::None };
    QUILL_RECORD(SelectRewardData, ITEM_CODE, QTY, ITEM_DESC, DT, TYPE)
};

}

namespace game::rules {

/// Cleared in the current play-through (its clear entry's ROUND is the current ROUND).
bool IsClearStory(const UserData& user, int32_t index);
/// Cleared in any play-through.
bool IsClearStoryAll(const UserData& user, int32_t index);
bool IsPurchaseStory(const UserData& user, int32_t index);
bool IsPurchaseSelect(const UserData& user, int32_t selectIndex);
/// Whether the clear entry of direction `directionIndex` lists the choice `selectIndex`.
bool IsSelectedIndex(const UserData& user, int32_t directionIndex, int32_t selectIndex);
/// The episode a player stands before: the first prologue row for a new player (none, or scene 0);
/// otherwise, of the rows at the player's scene that are not gift episodes and whose conditions all
/// hold, the most specific one (most conditions), the earlier of equally specific rows; none when no
/// row fits.
const DirectionData* NextDirection(const UserData* user, std::span<const DirectionData> table);
/// Whether an ending row may be entered now; `table` is the episode table its AnyEnding condition
/// counts in.
bool IsEndingCondition(const UserData& user, std::span<const DirectionData> table, const DirectionData* data);

/// Starts direction `index`: drops the temporary favour and rewards of an episode left before, and
/// buys the direction once when it has a price. Refused for an unknown direction and a price the
/// player cannot pay.
bool StartStory(UserData& user, const GameTables& tables, int32_t index);
/// Records the clear of `data` (its rule row by INDEX; refused when there is none) at `now` with the
/// choices picked: moves on to the next scene (a gift episode leaves the scene as it is), commits the
/// temporary favour and rewards, collects a main episode's reward, starts a new play-through after an
/// ending, and grants the row's rewards.
bool ClearStory(UserData& user, const GameTables& tables, int64_t now, const DirectionData& data,
    std::span<const int32_t> pickedSelects);
/// Moves on to the direction's next scene without playing it.
void SkipStory(UserData& user, const DirectionData& data);
/// Starts the current play-through again: its progress, temporary state, gifts and name are dropped;
/// favour, ROUND and older play-throughs stay.
void ResetStory(UserData& user);
void InputName(UserData& user, std::string name);
/// Collects the gems of the last cleared main episode (multiplied when an advertisement was watched);
/// refused when there is nothing to collect.
bool ObtainEpisodeReward(UserData& user, const GameTables& tables, bool isAd);

/// Buys a choice once; refused when bought already, unknown, or unaffordable.
bool BuySelect(UserData& user, const GameTables& tables, int32_t index);
/// Holds a choice's rewards back as temporary favour and rewards until the clear; `result` reports
/// the favour promised. Refused for an unknown choice or one without rewards.
bool RewardSelect(UserData& user, const GameTables& tables, int32_t index, SelectRewardData& result);
/// Spends one hint; refused without one.
bool UseHint(UserData& user);

}
