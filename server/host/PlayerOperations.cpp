/*
 * Applies one operation of the game protocol to a player's record and builds the answer that tells
 * the device what changed. ApplyOperation picks a handler by group; the handler reads its
 * arguments from the JSON body, rejects malformed ones, and passes a rule to Apply. Apply runs the
 * rule on a copy, lets DescribeChange compare the copy with the original, and then replaces the
 * record, so a refused rule leaves it untouched. Nothing here writes to the store; the caller does
 * that with the changed record.
 */
#include "server/host/PlayerOperations.h"
#include "data/AccountRules.h"
#include "data/Constants.h"
#include "data/ShopRules.h"
#include "data/FavorRules.h"
#include "data/InventoryRules.h"
#include "data/MailRules.h"
#include "data/MissionRules.h"
#include "data/ResponseMerge.h"
#include "data/StoryRules.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cstdlib>
#include <queue>

namespace game::host {

namespace {
using engine::Json;
using C = Constants;
/// Clearing invalid mail has no constant among the API types.
constexpr int32_t kAPI_TYPE_MAIL_CLEAR_INVALID = 0;
/// The longest name kept, in bytes (far more than the name popup lets through).
constexpr size_t kNAME_LIMIT = 256;

/// A body member of one JSON kind; none when absent or of another kind.
std::optional<int64_t> Int(const Json& body, const char* key)
{
    auto it = body.find(key);
    // Kinds are not converted: 3 is taken, while 3.0 and "3" give none.
    return it != body.end() && it->is_number_integer() ? std::optional(it->get<int64_t>()) : std::nullopt;
}
std::optional<bool> Bool(const Json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_boolean() ? std::optional(it->get<bool>()) : std::nullopt;
}
/// A mail id: absent is 0 (every mail); a text of a decimal number otherwise.
std::optional<int64_t> MailId(const Json& body)
{
    auto it = body.find("MAIL_ID");
    if (it == body.end())
        return 0;
    // The id travels as text, so "5" gives 5 while the bare number 5 is malformed.
    if (!it->is_string())
        return std::nullopt;
    return rules::ParseDecimalKey(it->get<std::string>());
}

OperationResult Refused() { return { .ErrorCode = ServerErrors::kREFUSED }; }
OperationResult Malformed() { return { .ErrorCode = ServerErrors::kMALFORMED }; }

/// Applies a rule on a copy and, when it holds, describes the change as the answer.
template<class Rule> OperationResult Apply(UserData& user, bool listGained, Rule&& rule)
{
    // A rule may change several fields before it finds that it cannot hold. Working on a copy
    // means such a half-made change is simply dropped.
    UserData after = user;
    if (!rule(after))
        return Refused();
    // The comparison needs both states, so it has to run before `after` is moved into the record.
    OperationResult result { .Answer = DescribeChange(user, after, listGained) };
    user = std::move(after);
    return result;
}

/// An operation on the body's number INDEX (malformed without one).
template<class Rule> OperationResult ApplyOnIndex(const Json& body, UserData& user, Rule&& rule)
{
    std::optional<int64_t> index = Int(body, "INDEX");
    if (!index)
        return Malformed();
    return Apply(user, false, [&](UserData& u) { return rule(u, int32_t(*index)); });
}

/// The choices of a clear's SELECT, in pick order ("" means none).
std::optional<std::vector<int32_t>> PickedSelects(const Json& body)
{
    auto it = body.find("SELECT");
    if (it == body.end())
        return std::nullopt;
    std::vector<int32_t> picked;
    // An empty text is a valid "nothing picked" and returns an empty list; none is kept for a body
    // the handler must call malformed.
    if (it->is_string() && it->get<std::string>().empty())
        return picked;
    if (!it->is_object())
        return std::nullopt;
    for (auto& [key, value] : it->items()) {
        // DT sits among the picks but is not one. A SELECT with the keys "12" and "DT" gives the
        // list [12]; another key that is not a decimal number makes the whole body malformed.
        if (key == "DT")
            continue;
        std::optional<int64_t> index = rules::ParseDecimalKey(key);
        if (!index)
            return std::nullopt;
        picked.push_back(int32_t(*index));
    }
    return picked;
}

OperationResult Story(int32_t type, const Json& body, UserData& user, const GameTables& tables, int64_t now)
{
    switch (type) {
    case C::kAPI_TYPE_STORY_CLEAR_V4: {
        std::optional<int64_t> index = Int(body, "INDEX");
        std::optional<std::vector<int32_t>> picked = PickedSelects(body);
        if (!index || !picked)
            return Malformed();
        const DirectionData* row = tables.FindDirection(int32_t(*index));
        // The body is well formed but names no row, so this is a refusal and not a malformed
        // request. The row is needed before Apply because the lambda dereferences it.
        if (!row)
            return Refused();
        return Apply(user, true, [&](UserData& u) { return rules::ClearStory(u, tables, now, *row, *picked); });
    }
    case C::kAPI_TYPE_STORY_START:
        return ApplyOnIndex(body, user, [&](UserData& u, int32_t index) { return rules::StartStory(u, tables, index); });
    case C::kAPI_TYPE_STORY_INPUT_NAME: {
        // The device checks what may be typed; the server only keeps the record sane.
        auto name = body.find("NAME");
        if (name == body.end() || !name->is_string() || name->get<std::string>().empty() || name->get<std::string>().size() > kNAME_LIMIT)
            return Malformed();
        // The comma operator runs the rule and then yields true. Handlers below use the same form
        // for changes that cannot be refused.
        return Apply(user, false, [&](UserData& u) { return rules::InputName(u, name->get<std::string>()), true; });
    }
    case C::kAPI_TYPE_STORY_SEND_GIFT: {
        std::optional<int64_t> item = Int(body, "ITEM_CODE"), character = Int(body, "CHARACTER_INDEX");
        if (!item || !character)
            return Malformed();
        return Apply(user, false, [&](UserData& u) { return rules::SendGift(u, tables, int32_t(*item), int32_t(*character)); });
    }
    case C::kAPI_TYPE_STORY_SELECT_BUY:
        return ApplyOnIndex(body, user, [&](UserData& u, int32_t index) { return rules::BuySelect(u, tables, index); });
    case C::kAPI_TYPE_STORY_SELECT_REWARD: {
        std::optional<int64_t> index = Int(body, "INDEX");
        if (!index)
            return Malformed();
        SelectRewardData reward;
        // The rule fills `reward` through the reference. The record comparison cannot see it, so
        // it is added to the answer by hand below.
        OperationResult result = Apply(user, false, [&](UserData& u) { return rules::RewardSelect(u, tables, int32_t(*index), reward); });
        if (!result.ErrorCode) {
            // DescribeChange leaves STORY out when nothing in it changed. The lookup then creates
            // a null member, which has to become an object before SELECT_REWARD can be set.
            Json& story = result.Answer["STORY"];
            if (!story.is_object())
                story = Json::object();
            story["SELECT_REWARD"] = engine::ToJson(reward);
        }
        return result;
    }
    case C::kAPI_TYPE_STORY_RESET:
        return Apply(user, false, [](UserData& u) { return rules::ResetStory(u), true; });
    case C::kAPI_TYPE_STORY_USE_HINT:
        return Apply(user, false, [](UserData& u) { return rules::UseHint(u); });
    case C::kAPI_TYPE_STORY_SKIP: {
        std::optional<int64_t> next = Int(body, "NEXT_SCENE_NUMBER");
        if (!next)
            return Malformed();
        // The rule takes a direction row, so one is made up here with just the next scene number
        // filled in from the body.
        DirectionData skipped;
        skipped.SCENE_NUMBER.NEXT = int32_t(*next);
        return Apply(user, false, [&](UserData& u) { return rules::SkipStory(u, skipped), true; });
    }
    case C::kAPI_TYPE_STORY_OBTAIN_EPISODE_REWARD: {
        std::optional<int64_t> ad = Int(body, "AD");
        if (!ad)
            return Malformed();
        // AD is an integer in this operation, and a value other than 1 counts as no advertisement;
        // the mission and attendance operations take a boolean instead.
        return Apply(user, false, [&](UserData& u) { return rules::ObtainEpisodeReward(u, tables, *ad == 1); });
    }
    default:
        return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
    }
}

OperationResult Mission(int32_t type, const Json& body, UserData& user, const GameTables& tables, int64_t now)
{
    switch (type) {
    case C::kAPI_TYPE_MISSION_START: {
        std::optional<int64_t> index = Int(body, "INDEX");
        if (!index)
            return Malformed();
        return Apply(user, false, [&](UserData& u) { return rules::StartMission(u, tables, now, int32_t(*index)), true; });
    }
    case C::kAPI_TYPE_MISSION_CHANGE:
    case C::kAPI_TYPE_MISSION_REDUCTION: {
        std::optional<bool> ad = Bool(body, "AD");
        if (!ad)
            return Malformed();
        // Both operations need the same argument and differ in the rule alone, so the type is
        // tested again inside.
        return Apply(user, false, [&](UserData& u) {
            return type == C::kAPI_TYPE_MISSION_CHANGE ? rules::ChangeMission(u, tables, now, *ad) : rules::ReductionMission(u, tables, now, *ad);
        });
    }
    case C::kAPI_TYPE_MISSION_FREE_CHANGE: {
        std::optional<int64_t> index = Int(body, "INDEX");
        if (!index)
            return Malformed();
        // The index goes straight into the record without a rule to check it, so the table lookup
        // is what keeps an unknown mission out.
        if (!tables.FindMission(int32_t(*index)))
            return Refused();
        return Apply(user, false, [&](UserData& u) { return u.MISSION.INDEX = int32_t(*index), true; });
    }
    case C::kAPI_TYPE_MISSION_COMPLETE: {
        std::queue<ItemQtyData> granted;
        // The rule needs a queue for what it grants, but the queue is dropped here; the device
        // learns of the gains from OBTAIN_ITEM, which the `true` asks for.
        return Apply(user, true, [&](UserData& u) { return rules::FinishMission(u, tables, now, granted); });
    }
    default:
        return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
    }
}

OperationResult Mail(int32_t type, const Json& body, UserData& user, int64_t now, int64_t localNow)
{
    // This runs before MAIL_ID is read, because its body lists the mails under MAIL instead.
    if (type == kAPI_TYPE_MAIL_CLEAR_INVALID) {
        auto listed = body.find("MAIL");
        if (listed == body.end() || !listed->is_object())
            return Malformed();
        // Only the listed mails that really are invalid now go; the device's clock is its own.
        const std::vector<int64_t> invalid = rules::GetInvalidMailIds(user, localNow);
        return Apply(user, false, [&](UserData& u) {
            // Keys that are not numbers, or that name a mail still valid, are skipped without an
            // error. The rule holds even if nothing is erased, and the answer is then an empty
            // object.
            for (auto& [key, ignored] : listed->items())
                if (std::optional<int64_t> id = rules::ParseDecimalKey(key); id && std::ranges::find(invalid, *id) != invalid.end())
                    std::erase_if(u.MAIL, [&](const MailData& mail) { return mail.MAIL_ID == *id; });
            return true;
        });
    }
    std::optional<int64_t> mailId = MailId(body);
    if (!mailId)
        return Malformed();
    switch (type) {
    case C::kAPI_TYPE_MAIL_OPEN:
        return Apply(user, false, [&](UserData& u) {
            auto found = std::ranges::find(u.MAIL, *mailId, &MailData::MAIL_ID);
            // An id of 0 means every mail, so finding no match is a refusal only for a specific
            // id.
            if (*mailId != 0 && found == u.MAIL.end())
                return false;
            // The iterator is dereferenced only for a nonzero id, which the test above has shown
            // to exist. It points into the copy `u`, the same record the rule changes.
            rules::OpenMail(u, *mailId == 0 ? nullptr : &*found, now);
            return true;
        });
    case C::kAPI_TYPE_MAIL_OBTAIN: {
        std::queue<ItemQtyData> granted;
        // The rule is reported as holding whatever it finds, so an id that grants nothing still
        // gets a successful answer.
        return Apply(user, true, [&](UserData& u) { return rules::ObtainMail(u, *mailId, now, granted), true; });
    }
    case C::kAPI_TYPE_MAIL_DELETE:
        return Apply(user, false, [&](UserData& u) { return rules::DeleteMail(u, *mailId), true; });
    default:
        return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
    }
}

OperationResult Illust(int32_t type, const Json& body, UserData& user, const GameTables& tables)
{
    if (type == C::kAPI_TYPE_ILLUST_CHECK) {
        std::optional<int64_t> code = Int(body, "ITEM_CODE");
        if (!code)
            return Malformed();
        return Apply(user, false, [&](UserData& u) { return rules::CheckIllust(u, int32_t(*code)); });
    }
    // The type is checked before the ILLUST member, so an unknown operation is reported as such
    // whatever its body holds.
    if (type != C::kAPI_TYPE_ILLUST_OBTAIN)
        return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
    auto listed = body.find("ILLUST");
    if (listed == body.end() || !listed->is_object())
        return Malformed();
    // Only illustrations of the item table are granted, each once: the device's word cannot mint
    // anything else.
    return Apply(user, false, [&](UserData& u) {
        for (auto& [key, value] : listed->items()) {
            std::optional<int64_t> code = rules::ParseDecimalKey(key);
            // A key that is not a number gives no row. Such keys, codes outside the table, other
            // item types and illustrations already owned are passed over, and the rest of the list
            // still counts.
            const ItemData* row = code ? tables.FindItem(int32_t(*code)) : nullptr;
            if (row && row->ITEM_TYPE == ItemData::kTYPE::Illust && !rules::IsOwnIllust(u, row->ITEM_CODE))
                rules::GrantItem(u, tables, row->ITEM_CODE, 1);
        }
        return true;
    });
}

/// A grant's count as the device sends it: a number from 0 to the largest quantity a record holds.
std::optional<int32_t> Amount(const Json& body, const char* key)
{
    std::optional<int64_t> amount = Int(body, key);
    // The range is tested on the 64-bit value, before the cast: 2147483648 is refused here instead
    // of turning into a negative quantity.
    if (!amount || *amount < 0 || *amount > INT32_MAX)
        return std::nullopt;
    return int32_t(*amount);
}
/// A body member of text; null when absent or of another kind.
const std::string* Text(const Json& body, const char* key)
{
    auto it = body.find(key);
    // The pointer refers into `body` and is valid only as long as that object lives unchanged.
    return it != body.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// What the server trusts of a grant (server/README.md, "What the server trusts"): a purchase names
// only the row, which the server's record pays for; an advertisement names only the kind, whose bundle
// is the rules' own; the offerwall's and a gift code's amounts are the word of the provider's SDK.
OperationResult Shop(int32_t type, const Json& body, UserData& user, const GameTables& tables, int64_t now)
{
    switch (type) {
    case C::kAPI_TYPE_SHOP_REWARDED_AD:
        return Apply(user, false, [&](UserData& u) { return rules::ShopRewardedAd(u, tables, now); });
    case C::kAPI_TYPE_SHOP_OFFERWALL: {
        std::optional<int32_t> reward = Amount(body, "REWARD");
        if (!reward || !Text(body, "NAME"))
            return Malformed();
        return Apply(user, false, [&](UserData& u) { return rules::Offerwall(u, *reward), true; });
    }
    case C::kAPI_TYPE_SHOP_PURCHASE: {
        std::optional<int64_t> index = Int(body, "INDEX");
        auto texts = body.find("LOCALIZATION");
        MailLocalizationData mailText;
        // ReadRecord fills `mailText` as part of the condition, so it runs last, once LOCALIZATION
        // is known to be an object.
        if (!index || !Text(body, "TRANSACTION_ID") || texts == body.end() || !texts->is_object() || !engine::ReadRecord(*texts, mailText))
            return Malformed();
        std::queue<ItemQtyData> shown;
        // Nothing is listed as gained here: the flag is false and `shown` ends with this block.
        // What the device sees is the plain difference of the record.
        return Apply(user, false, [&](UserData& u) { return rules::Purchase(u, tables, int32_t(*index), now, mailText, shown); });
    }
    case C::kAPI_TYPE_SHOP_AD_REWARD: {
        std::optional<int64_t> kind = Int(body, "ADS_ITEM");
        // Negative kinds pass; the test only makes sure that the cast below keeps the value.
        if (!kind || *kind < INT32_MIN || *kind > INT32_MAX)
            return Malformed();
        return Apply(user, false, [&](UserData& u) { return rules::AdReward(u, int32_t(*kind)); });
    }
    case C::kAPI_TYPE_SHOP_GIFT_CODE: {
        const std::string* rewardType = Text(body, "REWARD_TYPE");
        std::optional<int32_t> amount = Amount(body, "AMOUNT");
        if (!rewardType || !amount)
            return Malformed();
        return Apply(user, false, [&](UserData& u) { return rules::GiftCodeReward(u, *rewardType, *amount); });
    }
    default:
        return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
    }
}

OperationResult User(int32_t type, const Json& body, UserData& user, const GameTables& tables, int64_t now)
{
    switch (type) {
    case C::kAPI_TYPE_USER_REVIEW:
        return Apply(user, false, [&](UserData& u) { return u.REVIEW = now, true; });
    case C::kAPI_TYPE_USER_ACCOUNT_DROP:
        // The whole record is replaced by a fresh one. The answer is still a difference, so items,
        // used items and mails that are gone appear in it as null.
        return Apply(user, false, [&](UserData& u) { return u = NewPlayerRecord(now), true; });
    case C::kAPI_TYPE_USER_TUTORIAL_CLEAR:
        return Apply(user, false, [&](UserData& u) { return rules::TutorialClear(u, now), true; });
    case C::kAPI_TYPE_USER_LOBBY_CHARACTER:
        return Apply(user, false, [&](UserData& u) { return rules::ChangeLobbyCharacter(u, tables), true; });
    case C::kAPI_TYPE_USER_ATTENDANCE_V2: {
        std::optional<int64_t> index = Int(body, "INDEX");
        std::optional<bool> ad = Bool(body, "AD");
        if (!index || !ad)
            return Malformed();
        std::queue<ItemQtyData> granted;
        return Apply(user, true, [&](UserData& u) { return rules::Attendance(u, tables, now, int32_t(*index), *ad, granted); });
    }
    default:
        return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
    }
}

// ---- the answer of a change ----------------------------------------------------------------------

/// The entries of two arrays of objects by their `key` member: changed or added ones as objects
/// (through `shape`), removed ones as null.
template<class Shape> Json KeyedChange(const Json& before, const Json& after, const char* key, Shape&& shape, bool& removed)
{
    // Entries are matched by key and not by position, so a mere reordering is no change. Each
    // entry must have the `key` member, since a lookup in a const object does not create it. With
    // quantity 2 of item 5 and one of item 7 before, and quantity 3 of item 5 after, the result
    // holds "5" with its new entry and "7" with null.
    Json change = Json::object();
    auto find = [&](const Json& list, const Json& id) -> const Json* {
        for (const Json& entry : list)
            if (entry[key] == id)
                return &entry;
        return nullptr;
    };
    for (const Json& entry : after) {
        const Json* old = find(before, entry[key]);
        // The old entry goes to `shape` too, as null for an added one, so that a shape can send
        // less than the whole entry.
        if (!old || *old != entry)
            change[entry[key].dump()] = shape(entry, old);
    }
    for (const Json& entry : before)
        if (!find(after, entry[key])) {
            change[entry[key].dump()] = nullptr;
            // The flag is set here but not cleared, so a caller that reuses its variable must
            // reset it before the next call.
            removed = true;
        }
    return change;
}

Json Whole(const Json& entry, const Json*) { return entry; }

/// A list the merge can only add to, or empty with null.
void PutList(Json& story, const char* name, Json change, bool removed, const Json& after)
{
    // Once something was removed, null is sent for the whole list and `change` is not used. An
    // unchanged list adds no member at all.
    if (removed) {
        if (!after.empty())
            engine::Log::Error("PlayerOperations - STORY.{} lost entries while others stay; the answer cannot carry that", name);
        story[name] = nullptr;
    } else if (!change.empty()) {
        story[name] = std::move(change);
    }
}
}

OperationResult ApplyOperation(std::string_view group, int32_t apiType, const Json& body, UserData& user,
    const GameTables& tables, int64_t now, int64_t localNow)
{
    if (group == "story")
        return Story(apiType, body, user, tables, now);
    if (group == "mission")
        return Mission(apiType, body, user, tables, now);
    if (group == "mail")
        return Mail(apiType, body, user, now, localNow);
    if (group == "illust")
        return Illust(apiType, body, user, tables);
    if (group == "shop")
        return Shop(apiType, body, user, tables, now);
    if (group == "user")
        return User(apiType, body, user, tables, now);
    // The "account" and "active" groups end here if passed in; GameService handles them itself
    // before it calls this function.
    return { .ErrorCode = ServerErrors::kUNKNOWN_OPERATION };
}

Json DescribeChange(const UserData& before, const UserData& after, bool listGained)
{
    // Both records are compared as JSON, so a field counts as changed when its serialized value
    // differs.
    const Json b = engine::ToJson(before), a = engine::ToJson(after);
    Json answer = Json::object();
    // These members are sent whole when they differ, even if a single inner value changed.
    for (const char* key : { "ACTIVE_DT", "CRDT", "DT", "REVIEW", "LOBBY_CHARACTER", "NAME", "PREV_NAME", "AD", "ATTENDANCE",
             "SELECT", "MISSION", "TUTORIAL", "IS_DO_NOT_SELL", "PURCHASE" })
        if (a[key] != b[key])
            answer[key] = a[key];

    // Removals need no flag in these three lists: each removed entry already appears under its own
    // key as null.
    bool ignored = false;
    if (Json items = KeyedChange(b["ITEM"], a["ITEM"], "ITEM_CODE", Whole, ignored); !items.empty())
        answer["ITEM"] = std::move(items);
    if (Json used = KeyedChange(b["USED_ITEM"], a["USED_ITEM"], "ITEM_CODE", Whole, ignored); !used.empty())
        answer["USED_ITEM"] = std::move(used);
    if (Json mail = KeyedChange(b["MAIL"], a["MAIL"], "MAIL_ID", Whole, ignored); !mail.empty())
        answer["MAIL"] = std::move(mail);
    if (listGained) {
        Json gained = Json::object();
        // The entry sent holds the quantity after the change and not the gain: going from 2 to 5
        // sends 5. An item whose quantity stayed the same or fell is left out.
        for (const ItemQtyData& item : after.ITEM)
            if (item.QTY > rules::GetItemQty(before, item.ITEM_CODE))
                gained[std::to_string(item.ITEM_CODE)] = engine::ToJson(item);
        if (!gained.empty())
            answer["OBTAIN_ITEM"] = std::move(gained);
    }
    if (after.ILLUST != before.ILLUST) {
        Json marks = Json::object();
        // The old codes are marked first and the current ones overwrite them, so the order of the
        // two loops matters. With 3 and 8 before and 8 and 9 after, 3 ends as "1" while 8 and 9
        // end as "0".
        for (int32_t code : before.ILLUST)
            marks[std::to_string(code)] = "1";
        for (int32_t code : after.ILLUST)
            marks[std::to_string(code)] = "0";
        answer["ILLUST"] = std::move(marks);
    }

    const Json& bs = b["STORY"];
    const Json& as = a["STORY"];
    Json story = Json::object();
    bool removed = false;
    Json clear = KeyedChange(bs["CLEAR"], as["CLEAR"], "INDEX", [](const Json& entry, const Json*) {
        Json shaped = entry;
        Json select = Json::object();
        // The record keeps the picks as an array, but the answer carries them as the keys of an
        // object: [4, 9] becomes {"4": "", "9": ""}.
        for (const Json& picked : entry["SELECT"])
            select[picked.dump()] = "";
        shaped["SELECT"] = std::move(select);
        return shaped;
    }, removed);
    PutList(story, "CLEAR", std::move(clear), removed, as["CLEAR"]);
    // The flag still holds the result for the list before, so it is reset ahead of each
    // comparison; otherwise one emptied list would send null for the next one too.
    removed = false;
    Json favor = KeyedChange(bs["FAVOR"], as["FAVOR"], "INDEX", Whole, removed);
    PutList(story, "FAVOR", std::move(favor), removed, as["FAVOR"]);
    removed = false;
    Json gift = KeyedChange(bs["GIFT"], as["GIFT"], "CHAR_CODE", [&](const Json& entry, const Json* old) {
        Json items = Json::object();
        // A character's gifts are sent as additions: [1, 2] growing to [1, 2, 5] sends just "5".
        // For a character not in the old list, the whole array goes out.
        for (const Json& item : entry["ITEM"])
            if (!old || std::ranges::find((*old)["ITEM"], item) == (*old)["ITEM"].end())
                items[item.dump()] = 1;
        // An item taken from a character who stays in the list is not seen by KeyedChange as a
        // removal, so the shape sets the shared flag itself.
        if (old)
            for (const Json& item : (*old)["ITEM"])
                if (std::ranges::find(entry["ITEM"], item) == entry["ITEM"].end())
                    removed = true;
        return items;
    }, removed);
    PutList(story, "GIFT", std::move(gift), removed, as["GIFT"]);
    removed = false;
    // The quantity is reduced to a text: "false" for 0 and "true" for other values.
    Json critical = KeyedChange(bs["CRITICAL"], as["CRITICAL"], "INDEX",
        [](const Json& entry, const Json*) { return Json(entry["QTY"].get<int64_t>() != 0 ? "true" : "false"); }, removed);
    PutList(story, "CRITICAL", std::move(critical), removed, as["CRITICAL"]);
    // These two lists send the purchase time alone for each index. A removed index goes out as
    // null under its own key, so PutList is not needed and the flag is not read.
    for (const char* name : { "PURCHASE_SELECT", "PURCHASE_STORY" }) {
        removed = false;
        Json bought = KeyedChange(bs[name], as[name], "INDEX", [](const Json& entry, const Json*) { return entry["DT"]; }, removed);
        if (!bought.empty())
            story[name] = std::move(bought);
    }
    for (const char* key : { "SCENE_NUMBER", "REWARD_SCENE_NUMBER", "ROUND" })
        if (as[key] != bs[key])
            story[key] = as[key];
    // STORY is added only when something in it changed; a rule that changes nothing therefore
    // gives an empty object as its answer.
    if (!story.empty())
        answer["STORY"] = std::move(story);
    return answer;
}

UserData NewPlayerRecord(int64_t now)
{
    // Fields not set here keep the defaults of UserData. The function serves both a player's first
    // request and an account drop, so a dropped account starts from the same state as a new one.
    UserData user;
    user.CRDT = now;
    user.DT = now;
    user.ACTIVE_DT = now;
    user.LOBBY_CHARACTER = 2;
    return user;
}

}
