#include "services/GiftCodes.h"
#include "shell/TextExtension.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Record.h"
#include "engine/core/Log.h"
#include "shell/PreferenceManager.h"
#include <algorithm>
#include <cctype>

namespace game {

namespace {

engine::Json LoadUseCounts()
{
    const std::string text = PreferenceManager::Instance()->LoadString(GiftCodes::kUSE_COUNT_KEY, "{}");
    auto json = engine::ParseJson(text);
    // Callers look up keys in the result, so anything but an object is replaced by an empty one.
    if (!json || !json->is_object()) {
        engine::Log::Error("GiftCodes - the stored use counts under \"{}\" are not an object; counting from none", GiftCodes::kUSE_COUNT_KEY);
        return engine::Json::object();
    }
    return *json;
}

void Report(const GiftCodes::ResultAction& reported, const GiftCodes::Result& result)
{
    if (reported)
        reported(result);
    else
        engine::Log::Warning("GiftCodes::Redeem - nobody hears the result \"{}\"; it is dropped", result.Message);
}

}

std::string GiftCodes::Normalize(std::string_view code)
{
    std::string out(TextExtension::Trim(code));
    // toupper is undefined for negative values, hence the unsigned char parameter for bytes above
    // 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

std::vector<GiftCodes::Entry> GiftCodes::LoadCodeList()
{
    std::vector<Entry> list;
    const std::string file = std::string(kCODE_LIST_PATH) + ".json";
    auto text = engine::ResourceFolder::ReadText(file);
    if (!text)
        return list;
    auto json = engine::ParseJson(*text);
    if (!json || !json->is_array()) {
        engine::Log::Error("GiftCodes::LoadCodeList - {} is not a JSON array of codes", file);
        return list;
    }
    for (size_t i = 0; i < json->size(); ++i) {
        const engine::Json& row = (*json)[i];
        // Each key is tested for presence before its value is read. A bad row is skipped alone,
        // and the rows after it still load.
        if (!row.is_object() || !row.contains("CODE") || !row["CODE"].is_string() || !row.contains("REWARD_TYPE")
            || !row["REWARD_TYPE"].is_string() || !row.contains("AMOUNT") || !row["AMOUNT"].is_number_integer()) {
            engine::Log::Error("GiftCodes::LoadCodeList - {} entry {} needs a text CODE and REWARD_TYPE and a whole AMOUNT; skipped", file, i);
            continue;
        }
        // The listed code is normalized like the typed one, or a lower-case entry could never
        // match. Without a whole-number MAX_USE a code can be used once.
        Entry entry { Normalize(row["CODE"].get<std::string>()), row["REWARD_TYPE"].get<std::string>(), row["AMOUNT"].get<int32_t>(), 1 };
        if (row.contains("MAX_USE") && row["MAX_USE"].is_number_integer())
            entry.MaxUse = row["MAX_USE"].get<int32_t>();
        list.push_back(std::move(entry));
    }
    return list;
}

int32_t GiftCodes::UseCount(std::string_view code)
{
    const engine::Json counts = LoadUseCounts();
    const std::string key = Normalize(code);
    return counts.contains(key) && counts[key].is_number_integer() ? counts[key].get<int32_t>() : 0;
}

void GiftCodes::Redeem(std::string_view code, const ResultAction& reported)
{
    const std::string key = Normalize(code);
    Result result;
    result.List.push_back(key);
    if (key.empty()) {
        result.Message = kEMPTY;
        Report(reported, result);
        return;
    }
    const std::vector<Entry> list = LoadCodeList();
    auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.Code == key; });
    if (found == list.end()) {
        result.Message = kUNKNOWN;
        Report(reported, result);
        return;
    }
    engine::Json counts = LoadUseCounts();
    const int32_t used = counts.contains(key) && counts[key].is_number_integer() ? counts[key].get<int32_t>() : 0;
    result.RewardType = found->RewardType;
    if (used >= found->MaxUse) {
        result.Message = kUSED_UP;
        Report(reported, result);
        return;
    }
    counts[key] = used + 1;
    if (!PreferenceManager::Instance()->SaveString(kUSE_COUNT_KEY, counts.dump())) {
        result.Message = kNOT_SAVED;
        Report(reported, result);
        return;
    }
    result.Amount = found->Amount;
    result.Message = kSUCCESS;
    Report(reported, result);
}

}
