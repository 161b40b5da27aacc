#include "data/ResponseMerge.h"
#include "data/InventoryRules.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

namespace game::rules {

namespace {
using engine::Json;

/// Reads `value` onto `out` (only the members present change); what does not fit is reported with
/// the path where it was found ("ITEM.201.QTY: integer out of range").
/// `where` empty: the members of the answer itself.
template<class T> void MapOnto(const Json& value, T& out, std::string_view where, engine::JsonReadContext& problems)
{
    if (!where.empty())
        problems.Path.emplace_back(where);
    engine::MergeRecord(value, out, problems);
    if (!where.empty())
        problems.Path.pop_back();
}

/// Calls `apply(key, value)` for each decimal key of an object node; other keys are logged and
/// skipped. A node that is not an object, or a key that does not fit the `Key` it stands for (item
/// codes and indexes are 32-bit, mail ids 64-bit), is a problem.
template<class Key = int32_t, class F> void ForEachKey(const Json& node, std::string_view where, engine::JsonReadContext& problems, F&& apply)
{
    if (!node.is_object()) {
        problems.Fail(fmt::format("{}: expected an object", where));
        return;
    }
    for (auto& [key, value] : node.items()) {
        std::optional<int64_t> parsed = ParseDecimalKey(key);
        if (!parsed)
            engine::Log::Error("rules::MergeResponse - {} has the key \"{}\", which is not a number; skipped", where, key);
        else if (*parsed < std::numeric_limits<Key>::min() || *parsed > std::numeric_limits<Key>::max())
            problems.Fail(fmt::format("{}.{}: the key is out of range", where, key));
        else
            apply(*parsed, value);
    }
}

/// Whether a keyed value is an object to map; anything else is a problem.
bool IsMappable(const Json& value, std::string_view where, int64_t key, engine::JsonReadContext& problems)
{
    if (value.is_object())
        return true;
    problems.Fail(fmt::format("{}.{}: expected an object", where, key));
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
template<class T, class F> void ApplyList(Json& story, const char* key, std::vector<T>& list, engine::JsonReadContext& problems, F&& apply)
{
    std::optional<Json> node = Take(story, key);
    if (!node)
        return;
    if (node->is_null())
        list.clear();
    else
        ForEachKey(*node, std::string("STORY.") + key, problems, apply);
}

void AppendNewIndexes(Json& story, const char* key, std::vector<IndexTimeData>& list, engine::JsonReadContext& problems)
{
    std::optional<Json> node = Take(story, key);
    if (!node || node->is_null())
        return;
    ForEachKey(*node, std::string("STORY.") + key, problems, [&](int64_t index, const Json&) {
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

void ParseItem(UserData& user, const Json& node, MergeNotices* notices, engine::JsonReadContext& problems)
{
    ForEachKey(node, "ITEM", problems, [&](int64_t code, const Json& value) {
        if (!IsMappable(value, "ITEM", code, problems))
            return;
        // A new entry is keyed by the item code even when the value leaves ITEM_CODE out.
        MapOnto(value, FindOrAppend(user.ITEM, &ItemQtyData::ITEM_CODE, code), "ITEM." + std::to_string(code), problems);
        if (notices && code == 200)
            notices->UpdateCash = true;
        if (notices && code == 201)
            notices->UpdateHint = true;
    });
}

void ParseUsedItem(UserData& user, const Json& node, engine::JsonReadContext& problems)
{
    ForEachKey(node, "USED_ITEM", problems, [&](int64_t code, const Json& value) {
        if (!IsMappable(value, "USED_ITEM", code, problems))
            return;
        MapOnto(value, FindOrAppend(user.USED_ITEM, &ItemQtyData::ITEM_CODE, code), "USED_ITEM." + std::to_string(code), problems);
    });
}

void ParseStory(UserData& user, Json node, engine::JsonReadContext& problems)
{
    if (!node.is_object()) {
        problems.Fail("STORY: expected an object");
        return;
    }
    StoryData& story = user.STORY;
    Take(node, "TEMP_FAVOR");
    Take(node, "TEMP_REWARD");
    ApplyList(node, "GIFT", story.GIFT, problems, [&](int64_t character, const Json& items) {
        GiftData& gift = FindOrAppend(story.GIFT, &GiftData::CHAR_CODE, character);
        ForEachKey(items, "STORY.GIFT." + std::to_string(character), problems, [&](int64_t item, const Json&) {
            if (!Contains(gift.ITEM, int32_t(item)))
                gift.ITEM.push_back(int32_t(item));
        });
    });
    ApplyList(node, "FAVOR", story.FAVOR, problems, [&](int64_t character, const Json& value) {
        if (!IsMappable(value, "STORY.FAVOR", character, problems))
            return;
        MapOnto(value, FindOrAppend(story.FAVOR, &IndexQtyData::INDEX, character), "STORY.FAVOR." + std::to_string(character), problems);
    });
    ApplyList(node, "CLEAR", story.CLEAR, problems, [&](int64_t index, const Json& value) {
        if (!IsMappable(value, "STORY.CLEAR", index, problems))
            return;
        // A new entry is keyed by the episode even when the value leaves INDEX out.
        UserClearData& clear = FindOrAppend(story.CLEAR, &UserClearData::INDEX, index);
        Json rest = value;
        if (std::optional<Json> select = Take(rest, "SELECT")) {
            clear.SELECT.clear();
            if (!select->is_null())
                ForEachKey(*select, "STORY.CLEAR." + std::to_string(index) + ".SELECT", problems,
                    [&](int64_t picked, const Json&) { clear.SELECT.push_back(int32_t(picked)); });
        }
        MapOnto(rest, clear, "STORY.CLEAR." + std::to_string(index), problems);
    });
    ApplyList(node, "CRITICAL", story.CRITICAL, problems, [&](int64_t index, const Json& value) {
        // A critical result is recorded once: a later answer never changes it.
        if (!Contains(story.CRITICAL, int32_t(index), &IndexQtyData::INDEX))
            story.CRITICAL.push_back({ .INDEX = int32_t(index), .QTY = IsTrue(value) ? 1 : 0 });
    });
    AppendNewIndexes(node, "PURCHASE_SELECT", story.PURCHASE_SELECT, problems);
    AppendNewIndexes(node, "PURCHASE_STORY", story.PURCHASE_STORY, problems);
    MapOnto(node, story, "STORY", problems);
}

void ParseMail(UserData& user, const Json& node, MergeNotices& notices, engine::JsonReadContext& problems)
{
    ForEachKey<int64_t>(node, "MAIL", problems, [&](int64_t mailId, const Json& value) {
        if (value.is_null()) {
            std::erase_if(user.MAIL, [&](const MailData& mail) { return mail.MAIL_ID == mailId; });
            return;
        }
        if (!IsMappable(value, "MAIL", mailId, problems))
            return;
        auto it = std::ranges::find(user.MAIL, mailId, &MailData::MAIL_ID);
        if (it != user.MAIL.end()) {
            MapOnto(value, *it, "MAIL." + std::to_string(mailId), problems);
            return;
        }
        MailData mail;
        mail.MAIL_ID = mailId;
        MapOnto(value, mail, "MAIL." + std::to_string(mailId), problems);
        user.MAIL.push_back(std::move(mail));
    });
    notices.UpdateNewMail = true;
}

void ParseIllust(std::list<int32_t>& newIllust, const Json& node, MergeNotices& notices, engine::JsonReadContext& problems)
{
    newIllust.clear();
    ForEachKey(node, "ILLUST", problems, [&](int64_t code, const Json& value) {
        if (value.is_string() && value.get<std::string>() == "0")
            newIllust.push_back(int32_t(code));
    });
    notices.UpdateIllust = true;
}

std::optional<std::queue<ItemQtyData>> ParseToObtainItem(const UserData& user, const Json* node, engine::JsonReadContext& problems)
{
    if (!node || node->is_null())
        return std::nullopt;
    std::queue<ItemQtyData> gained;
    ForEachKey(*node, "OBTAIN_ITEM", problems, [&](int64_t code, const Json& value) {
        if (!IsMappable(value, "OBTAIN_ITEM", code, problems))
            return;
        ItemQtyData entry { .ITEM_CODE = int32_t(code) };
        MapOnto(value, entry, "OBTAIN_ITEM." + std::to_string(code), problems);
        const int64_t gain = int64_t(entry.QTY) - GetItemQty(user, entry.ITEM_CODE);
        if (gain < std::numeric_limits<int32_t>::min() || gain > std::numeric_limits<int32_t>::max())
            return problems.Fail(fmt::format("OBTAIN_ITEM.{}.QTY: the gain does not fit a count", code));
        entry.QTY = int32_t(gain);
        gained.push(entry);
    });
    return gained;
}

MergeNotices MergeResponse(UserData& user, std::list<int32_t>& newIllust, Json& response, engine::JsonReadContext& problems)
{
    MergeNotices notices;
    if (!response.is_object()) {
        problems.Fail("the answer: expected an object");
        return notices;
    }
    std::optional<Json> item = Take(response, "ITEM");
    std::optional<Json> usedItem = Take(response, "USED_ITEM");
    std::optional<Json> mail = Take(response, "MAIL");
    Take(response, "SERVER");
    std::optional<Json> illust = Take(response, "ILLUST");
    // A present null is "nothing to apply" for these keys.
    if (usedItem && !usedItem->is_null())
        ParseUsedItem(user, *usedItem, problems);
    if (item && !item->is_null())
        ParseItem(user, *item, &notices, problems);
    if (std::optional<Json> story = Take(response, "STORY"); story && !story->is_null())
        ParseStory(user, std::move(*story), problems);
    if (mail && !mail->is_null())
        ParseMail(user, *mail, notices, problems);
    if (illust && !illust->is_null())
        ParseIllust(newIllust, *illust, notices, problems);
    MapOnto(response, user, "", problems);
    return notices;
}

UserData ReadWholeRecord(const Json& node, std::list<int32_t>& newIllust, engine::JsonReadContext& problems)
{
    Json rest = node.is_object() ? node : Json::object();
    std::optional<Json> item = Take(rest, "ITEM");
    std::optional<Json> usedItem = Take(rest, "USED_ITEM");
    std::optional<Json> story = Take(rest, "STORY");
    std::optional<Json> mail = Take(rest, "MAIL");
    std::optional<Json> illust = Take(rest, "ILLUST");
    UserData user;
    MapOnto(rest, user, "", problems);
    MergeNotices ignored;
    if (item && !item->is_null())
        ParseItem(user, *item, nullptr, problems);
    if (usedItem && !usedItem->is_null())
        ParseUsedItem(user, *usedItem, problems);
    if (story && !story->is_null())
        ParseStory(user, std::move(*story), problems);
    if (mail && !mail->is_null())
        ParseMail(user, *mail, ignored, problems);
    if (illust && !illust->is_null())
        ParseIllust(newIllust, *illust, ignored, problems);
    return user;
}

}
