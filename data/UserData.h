#pragma once
// The player record: everything the game keeps about the player, saved whole as JSON under "UserData"
// after every change. Members are listed in their saved order; times are epoch milliseconds, 0 = never.
#include "data/CommonData.h"
#include "data/MailData.h"
#include <string>
#include <vector>

namespace game {

/// Advertisement counters, renewed on the first sign-in of each local day.
struct AdData {
    /// From when the shop's daily free-gem advertisement can be watched again; 0 = available.
    int64_t SHOP_AD_EDDT { 0 };
    QUILL_RECORD(AdData, SHOP_AD_EDDT)
};

/// Daily attendance: the attendance row last granted, how many were granted, when (device clock).
struct UserAttendanceData {
    int32_t INDEX { 0 };
    int32_t COUNT { 0 };
    int64_t DT { 0 };
    QUILL_RECORD(UserAttendanceData, INDEX, COUNT, DT)
};

/// The current timed mission: its row (0 = none chosen), when it completes (0 = not started) and
/// until when its advertisement offers cool down (0 = ready).
struct UserMissionData {
    int32_t INDEX { 0 };
    int64_t EDDT { 0 };
    int64_t AD_EDDT { 0 };
    QUILL_RECORD(UserMissionData, INDEX, EDDT, AD_EDDT)
};

/// One episode ever cleared: the play-through and time of its last clear and the choices picked then
/// (a clear that picked none keeps the list of the clear before).
struct UserClearData {
    int32_t INDEX { 0 };
    int32_t ROUND { 0 };
    int64_t DT { 0 };
    std::vector<int32_t> SELECT;
    QUILL_RECORD(UserClearData, INDEX, ROUND, DT, SELECT)
};

/// The gift items already given to one character.
struct GiftData {
    int32_t CHAR_CODE { 0 };
    std::vector<int32_t> ITEM;
    QUILL_RECORD(GiftData, CHAR_CODE, ITEM)
};

/// Story progress, favour and gifts.
struct StoryData {
    std::vector<UserClearData> CLEAR;
    std::vector<IndexQtyData> CRITICAL;
    std::vector<IndexTimeData> PURCHASE_SELECT;
    std::vector<IndexTimeData> PURCHASE_STORY;
    std::vector<IndexQtyData> FAVOR;
    std::vector<GiftData> GIFT;
    std::vector<IndexQtyData> TEMP_FAVOR;
    std::vector<ItemQtyData> TEMP_REWARD;
    /// The scene reached: the next scene of the last cleared or skipped episode; 0 = the beginning.
    int32_t SCENE_NUMBER { 0 };
    /// The scene of the last cleared main episode whose gem reward is still to collect; 0 = none.
    int32_t REWARD_SCENE_NUMBER { 0 };
    /// Endings cleared so far: the play-through number.
    int32_t ROUND { 0 };
    QUILL_RECORD(StoryData, CLEAR, CRITICAL, PURCHASE_SELECT, PURCHASE_STORY, FAVOR, GIFT, TEMP_FAVOR, TEMP_REWARD,
        SCENE_NUMBER, REWARD_SCENE_NUMBER, ROUND)
};

/// The player record. CRDT, REVIEW, SELECT, USED_ITEM and IS_DO_NOT_SELL are carried unchanged.
struct UserData {
    int64_t ACTIVE_DT { 0 };
    int64_t CRDT { 0 };
    /// The last sign-in (game clock); the advertisement counters renew when the local day changed.
    int64_t DT { 0 };
    int64_t REVIEW { 0 };
    /// The character shown in the lobby; 0 becomes 2 at sign-in.
    int32_t LOBBY_CHARACTER { 0 };
    /// The name in the current play-through; empty until typed.
    std::string NAME;
    /// The name of the previous play-through.
    std::string PREV_NAME;
    AdData AD;
    UserAttendanceData ATTENDANCE;
    /// The inventory: one entry per item code; an entry stays when its quantity reaches 0.
    std::vector<ItemQtyData> ITEM;
    std::vector<ItemQtyData> USED_ITEM;
    std::vector<IndexTimeData> SELECT;
    /// The mail box in arrival order.
    std::vector<MailData> MAIL;
    UserMissionData MISSION;
    StoryData STORY;
    /// Illustrations obtained and not yet viewed.
    std::vector<int32_t> ILLUST;
    /// When the tutorial was cleared; 0 = not yet.
    int64_t TUTORIAL { 0 };
    bool IS_DO_NOT_SELL { false };
    /// Shop rows bought with gems: one entry per purchase (INDEX the shop row, DT when), in order.
    /// Last, so that records saved before it existed load with it empty.
    std::vector<IndexTimeData> PURCHASE;
    QUILL_RECORD(UserData, ACTIVE_DT, CRDT, DT, REVIEW, LOBBY_CHARACTER, NAME, PREV_NAME, AD, ATTENDANCE, ITEM, USED_ITEM,
        SELECT, MAIL, MISSION, STORY, ILLUST, TUTORIAL, IS_DO_NOT_SELL, PURCHASE)

    /// The name the story shows: NAME, or PREV_NAME while NAME is empty.
    const std::string& Name() const { return NAME.empty() ? PREV_NAME : NAME; }
};

}
