#pragma once
// The merge of a game server's answer into a player record, as functions on the record: owned and
// used items, story progress, mail, new-illustration marks, the list of items gained, and the plain
// members of the record. DataManager applies them to the signed-in player; a server that keeps many
// records could use the same functions to check what a client will make of its answers.
//
// In every keyed object a key that is not a decimal integer is skipped (logged). A value of the wrong
// shape, or a number that does not fit its member, is reported in `problems` with its path; the
// record may then be half changed, so a caller merges into a copy and keeps it only when
// `problems` stays empty (DataManager::ParseResponse).
#include "data/UserData.h"
#include "engine/core/Record.h"
#include <list>
#include <optional>
#include <queue>

namespace game::rules {

/// What a merge changed that screens show: the receivers are told by these names.
struct MergeNotices {
    bool UpdateCash { false };
    bool UpdateHint { false };
    bool UpdateNewMail { false };
    /// New-illustration marks were replaced: the diary (UpdateIllust, UpdateNewIllust) and the lobby
    /// navigation (UpdateNewIllust) refresh.
    bool UpdateIllust { false };
};

/// The key as a decimal integer; none for anything else ("12a", "", " 3").
std::optional<int64_t> ParseDecimalKey(const std::string& key);

/// "ITEM": item code → item object, found by ITEM_CODE or appended, then overwritten from the object.
/// With `notices`, gems and hints are reported.
void ParseItem(UserData& user, const engine::Json& node, MergeNotices* notices, engine::JsonReadContext& problems);
/// "USED_ITEM": the same on the used-item counters; a new entry takes its ITEM_CODE from the key.
void ParseUsedItem(UserData& user, const engine::Json& node, engine::JsonReadContext& problems);
/// "STORY": gifts, favour, clears, critical results, bought choices and episodes, then the plain
/// members (SCENE_NUMBER, REWARD_SCENE_NUMBER, ROUND). Temporary favour and rewards are ignored.
void ParseStory(UserData& user, engine::Json node, engine::JsonReadContext& problems);
/// "MAIL": mail id → mail object (overwrites or appends) or null (removes every mail with that id).
void ParseMail(UserData& user, const engine::Json& node, MergeNotices& notices, engine::JsonReadContext& problems);
/// "ILLUST": illustration code → "0" / "1": `newIllust` becomes the codes marked "0", in key order.
void ParseIllust(std::list<int32_t>& newIllust, const engine::Json& node, MergeNotices& notices, engine::JsonReadContext& problems);
/// "OBTAIN_ITEM": what an answer grants, as the new totals; each entry's QTY becomes the total less
/// what `user` owns now (call before the merge). A null or absent node gives none.
std::optional<std::queue<ItemQtyData>> ParseToObtainItem(const UserData& user, const engine::Json* node, engine::JsonReadContext& problems);

/// Steps 3 to 5 of an answer's merge, on an answer without "ERROR": removes and applies ITEM (with
/// notices), USED_ITEM, STORY, MAIL and ILLUST, drops SERVER, and maps the remaining keys that name
/// members of the record onto it (others are ignored). `response` is left with the keys not removed.
MergeNotices MergeResponse(UserData& user, std::list<int32_t>& newIllust, engine::Json& response, engine::JsonReadContext& problems);

/// A whole record sent by a server: a fresh record from the plain members, then items (without
/// notices), used items, story, mail and new-illustration marks by the rules above.
UserData ReadWholeRecord(const engine::Json& node, std::list<int32_t>& newIllust, engine::JsonReadContext& problems);

}
