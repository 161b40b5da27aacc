/*
 * Merges a server's JSON answer into a player record in two ways. Lists that the answer sends as
 * objects keyed by code or id are taken out of the JSON and applied by their own parser, which
 * finds or appends the entry for a key. What remains is mapped by member name in one final step,
 * so a key must be taken out before that step if it needs special handling. Errors are logged
 * where they occur and do not stop the merge. MergeResponse updates an existing record, while
 * ReadWholeRecord starts from a fresh one with the same parsers.
 */
#include "data/ResponseMerge.h"
#include "data/InventoryRules.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace game::rules {

namespace {
using engine::Json;

/// Reads `value` onto `out` (only the members present change); a value of the wrong shape is logged
/// with where it was found.
template<class T> void MapOnto(const Json& value, T& out, std::string_view where)
{
    // A new context for each call keeps one value's errors out of the next value's log line.
    engine::JsonReadContext ctx;
    if (!engine::MergeRecord(value, out, ctx))
        engine::Log::Error("rules::MergeResponse - {}: {}", where, ctx.Summary());
}

/// Calls `apply(key, value)` for each decimal key of an object node; other keys are logged and
/// skipped. A node that is not an object is logged once.
template<class F> void ForEachKey(const Json& node, std::string_view where, F&& apply)
{
    if (!node.is_object()) {
        engine::Log::Error("rules::MergeResponse - {} is not an object; ignored", where);
        return;
    }
    for (auto& [key, value] : node.items()) {
        if (auto parsed = ParseDecimalKey(key))
            apply(*parsed, value);
        else
            engine::Log::Error("rules::MergeResponse - {} has the key \"{}\", which is not a number; skipped", where, key);
    }
}

/// Whether a keyed value is an object to map; anything else is logged and left out, so that a bad
/// value never adds an empty entry.
bool IsMappable(const Json& value, std::string_view where, int64_t key)
{
    if (value.is_object())
        return true;
    engine::Log::Error("rules::MergeResponse - {}.{} is not an object; skipped", where, key);
    return false;
}

/// The entry of `list` whose `member` is `key`, appended with that key when there is none.
template<class T, class M> T& FindOrAppend(std::vector<T>& list, M T::*member, int64_t key)
{
    auto it = std::ranges::find(list, M(key), member);
    if (it != list.end())
        return *it;
    // The returned reference points into the vector, so it is valid until the next append to the
    // same list.
    T& added = list.emplace_back();
    added.*member = M(key);
    return added;
}

/// Takes `key` out of `object`; none when absent. A present null comes back as a null Json.
std::optional<Json> Take(Json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    // The value is moved out first, because the erase destroys the element and ends the iterator.
    // Once erased, the key is invisible to a later MapOnto of the same object.
    Json value = std::move(*it);
    object.erase(it);
    return value;
}

// Accepts the boolean true and the exact string "true"; a number 1 or "True" counts as false.
bool IsTrue(const Json& value) { return value.is_boolean() ? value.get<bool>() : value.is_string() && value.get<std::string>() == "true"; }

/// GIFT, FAVOR, CLEAR and CRITICAL: a null value empties the list, otherwise `apply` runs on the object.
template<class T, class F> void ApplyList(Json& story, const char* key, std::vector<T>& list, F&& apply)
{
    // The key is taken out even when its value is null, so the plain mapping at the end of
    // ParseStory never meets it. An absent key leaves the list alone, unlike a null.
    std::optional<Json> node = Take(story, key);
    if (!node)
        return;
    if (node->is_null())
        list.clear();
    else
        ForEachKey(*node, std::string("STORY.") + key, apply);
}

void AppendNewIndexes(Json& story, const char* key, std::vector<IndexTimeData>& list)
{
    std::optional<Json> node = Take(story, key);
    // A null changes nothing here, whereas ApplyList empties its list for one.
    if (!node || node->is_null())
        return;
    ForEachKey(*node, std::string("STORY.") + key, [&](int64_t index, const Json&) {
        // Just the key matters. An index already listed keeps its DT, and a new one starts with DT
        // 0.
        if (!Contains(list, int32_t(index), &IndexTimeData::INDEX))
            list.push_back({ .INDEX = int32_t(index), .DT = 0 });
    });
}
}

std::optional<int64_t> ParseDecimalKey(const std::string& key)
{
    // strtoll would skip leading spaces and accept a plus sign, so the first character is tested
    // beforehand: " 3" and "+3" are refused.
    if (key.empty() || !(key[0] == '-' || (key[0] >= '0' && key[0] <= '9')))
        return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old error would
    // otherwise reject a good key.
    errno = 0;
    long long value = std::strtoll(key.c_str(), &end, 10);
    // errno catches numbers beyond 64 bits, and *end catches trailing text: for "12a" it points at
    // the "a".
    if (errno || *end || end == key.c_str() || (key[0] == '-' && key.size() == 1))
        return std::nullopt;
    return int64_t(value);
}

void ParseItem(UserData& user, const Json& node, MergeNotices* notices)
{
    ForEachKey(node, "ITEM", [&](int64_t code, const Json& value) {
        if (!IsMappable(value, "ITEM", code))
            return;
        // A new entry is keyed by the item code even when the value leaves ITEM_CODE out.
        MapOnto(value, FindOrAppend(user.ITEM, &ItemQtyData::ITEM_CODE, code), "ITEM." + std::to_string(code));
        // Both flags report that the item's object was present and mapped, even if its quantity
        // stayed the same.
        if (notices && code == 200)
            notices->UpdateCash = true;
        if (notices && code == 201)
            notices->UpdateHint = true;
    });
}

void ParseUsedItem(UserData& user, const Json& node)
{
    ForEachKey(node, "USED_ITEM", [&](int64_t code, const Json& value) {
        if (!IsMappable(value, "USED_ITEM", code))
            return;
        MapOnto(value, FindOrAppend(user.USED_ITEM, &ItemQtyData::ITEM_CODE, code), "USED_ITEM." + std::to_string(code));
    });
}

// The node is taken by value because the steps below remove keys from it until the plain members
// are left.
void ParseStory(UserData& user, Json node)
{
    if (!node.is_object()) {
        engine::Log::Error("rules::MergeResponse - STORY is not an object; ignored");
        return;
    }
    StoryData& story = user.STORY;
    // Both are removed and dropped so that the final mapping cannot see them.
    Take(node, "TEMP_FAVOR");
    Take(node, "TEMP_REWARD");
    ApplyList(node, "GIFT", story.GIFT, [&](int64_t character, const Json& items) {
        GiftData& gift = FindOrAppend(story.GIFT, &GiftData::CHAR_CODE, character);
        // Gifts accumulate: if the character already has item 3 and the answer names 3 and 5, just
        // 5 is appended. The `gift` reference stays valid because only its own ITEM list grows
        // meanwhile.
        ForEachKey(items, "STORY.GIFT." + std::to_string(character), [&](int64_t item, const Json&) {
            if (!Contains(gift.ITEM, int32_t(item)))
                gift.ITEM.push_back(int32_t(item));
        });
    });
    ApplyList(node, "FAVOR", story.FAVOR, [&](int64_t character, const Json& value) {
        if (!IsMappable(value, "STORY.FAVOR", character))
            return;
        MapOnto(value, FindOrAppend(story.FAVOR, &IndexQtyData::INDEX, character), "STORY.FAVOR." + std::to_string(character));
    });
    ApplyList(node, "CLEAR", story.CLEAR, [&](int64_t index, const Json& value) {
        if (!IsMappable(value, "STORY.CLEAR", index))
            return;
        // A new entry is keyed by the episode even when the value leaves INDEX out.
        UserClearData& clear = FindOrAppend(story.CLEAR, &UserClearData::INDEX, index);
        // A copy is needed because the value is const and SELECT has to be cut out. The answer
        // sends SELECT as an object whose keys are the choices, while the record holds a list of
        // numbers, so the plain mapping does not fit it.
        Json rest = value;
        // The choices are replaced, not added to: keys 2 and 4 leave exactly those two, and a null
        // leaves none. Without SELECT the earlier choices stay.
        if (std::optional<Json> select = Take(rest, "SELECT")) {
            clear.SELECT.clear();
            if (!select->is_null())
                ForEachKey(*select, "STORY.CLEAR." + std::to_string(index) + ".SELECT",
                    [&](int64_t picked, const Json&) { clear.SELECT.push_back(int32_t(picked)); });
        }
        MapOnto(rest, clear, "STORY.CLEAR." + std::to_string(index));
    });
    ApplyList(node, "CRITICAL", story.CRITICAL, [&](int64_t index, const Json& value) {
        // A critical result is recorded once: a later answer never changes it.
        if (!Contains(story.CRITICAL, int32_t(index), &IndexQtyData::INDEX))
            story.CRITICAL.push_back({ .INDEX = int32_t(index), .QTY = IsTrue(value) ? 1 : 0 });
    });
    AppendNewIndexes(node, "PURCHASE_SELECT", story.PURCHASE_SELECT);
    AppendNewIndexes(node, "PURCHASE_STORY", story.PURCHASE_STORY);
    // This has to come last, when the keyed lists have been taken out and the plain members are
    // left.
    MapOnto(node, story, "STORY");
}

void ParseMail(UserData& user, const Json& node, MergeNotices& notices)
{
    ForEachKey(node, "MAIL", [&](int64_t mailId, const Json& value) {
        if (value.is_null()) {
            std::erase_if(user.MAIL, [&](const MailData& mail) { return mail.MAIL_ID == mailId; });
            return;
        }
        if (!IsMappable(value, "MAIL", mailId))
            return;
        // A known mail is updated in place and keeps its position, and members that the answer
        // leaves out keep their values, such as OPEN_DT.
        auto it = std::ranges::find(user.MAIL, mailId, &MailData::MAIL_ID);
        if (it != user.MAIL.end()) {
            MapOnto(value, *it, "MAIL." + std::to_string(mailId));
            return;
        }
        MailData mail;
        // Set before the mapping so that the id holds even when the value leaves MAIL_ID out. The
        // new mail goes to the end of the list, where GetLastMailData finds it.
        mail.MAIL_ID = mailId;
        MapOnto(value, mail, "MAIL." + std::to_string(mailId));
        user.MAIL.push_back(std::move(mail));
    });
    // Raised for any MAIL node that reaches this parser, even if its entries were skipped.
    notices.UpdateNewMail = true;
}

void ParseIllust(std::list<int32_t>& newIllust, const Json& node, MergeNotices& notices)
{
    // The marks are replaced as a whole. The list is emptied before the node is examined, so a
    // node that is not an object leaves it empty.
    newIllust.clear();
    ForEachKey(node, "ILLUST", [&](int64_t code, const Json& value) {
        // The mark is the string "0"; a numeric 0 or any other value adds no code.
        if (value.is_string() && value.get<std::string>() == "0")
            newIllust.push_back(int32_t(code));
    });
    notices.UpdateIllust = true;
}

std::optional<std::queue<ItemQtyData>> ParseToObtainItem(const UserData& user, const Json* node)
{
    if (!node || node->is_null())
        return std::nullopt;
    std::queue<ItemQtyData> gained;
    ForEachKey(*node, "OBTAIN_ITEM", [&](int64_t code, const Json& value) {
        if (!IsMappable(value, "OBTAIN_ITEM", code))
            return;
        // The code from the key is the default; if the object brings its own ITEM_CODE, that one
        // is used for the lookup below.
        ItemQtyData entry { .ITEM_CODE = int32_t(code) };
        MapOnto(value, entry, "OBTAIN_ITEM." + std::to_string(code));
        // With a new total of 12 and 5 owned, the gain is 7. After a merge the record would
        // already hold 12 and the gain would come out as 0.
        entry.QTY -= GetItemQty(user, entry.ITEM_CODE);
        gained.push(entry);
    });
    return gained;
}

MergeNotices MergeResponse(UserData& user, std::list<int32_t>& newIllust, Json& response)
{
    MergeNotices notices;
    if (!response.is_object()) {
        engine::Log::Error("rules::MergeResponse - the answer is not an object; nothing merged");
        return notices;
    }
    // These keys leave the answer before the final mapping, which would otherwise try to read
    // keyed objects as the record's plain members.
    std::optional<Json> item = Take(response, "ITEM");
    std::optional<Json> usedItem = Take(response, "USED_ITEM");
    std::optional<Json> mail = Take(response, "MAIL");
    Take(response, "SERVER");
    std::optional<Json> illust = Take(response, "ILLUST");
    // A present null is "nothing to apply" for these keys.
    if (usedItem && !usedItem->is_null())
        ParseUsedItem(user, *usedItem);
    if (item && !item->is_null())
        ParseItem(user, *item, &notices);
    if (std::optional<Json> story = Take(response, "STORY"); story && !story->is_null())
        ParseStory(user, std::move(*story));
    if (mail && !mail->is_null())
        ParseMail(user, *mail, notices);
    if (illust && !illust->is_null())
        ParseIllust(newIllust, *illust, notices);
    // By now the specially handled keys are gone, so this step touches none of the lists merged
    // above through them.
    MapOnto(response, user, "the answer");
    return notices;
}

UserData ReadWholeRecord(const Json& node, std::list<int32_t>& newIllust)
{
    // Anything but an object is read as an empty one, which yields a record with default values.
    // The copy leaves the caller's node intact.
    Json rest = node.is_object() ? node : Json::object();
    std::optional<Json> item = Take(rest, "ITEM");
    std::optional<Json> usedItem = Take(rest, "USED_ITEM");
    std::optional<Json> story = Take(rest, "STORY");
    std::optional<Json> mail = Take(rest, "MAIL");
    std::optional<Json> illust = Take(rest, "ILLUST");
    UserData user;
    // The plain members come first here, and the keyed lists are then built on the fresh record.
    MapOnto(rest, user, "the record");
    // The mail and illustration parsers require a notice object, but a whole record reports no
    // single changes, so its flags are dropped.
    MergeNotices ignored;
    if (item && !item->is_null())
        ParseItem(user, *item, nullptr);
    if (usedItem && !usedItem->is_null())
        ParseUsedItem(user, *usedItem);
    if (story && !story->is_null())
        ParseStory(user, std::move(*story));
    if (mail && !mail->is_null())
        ParseMail(user, *mail, ignored);
    // When ILLUST is absent or null, the caller's list keeps its earlier marks, as it is not part
    // of the fresh record.
    if (illust && !illust->is_null())
        ParseIllust(newIllust, *illust, ignored);
    return user;
}

}
