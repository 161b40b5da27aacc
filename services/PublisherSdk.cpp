#include "services/PublisherSdk.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "services/UIAdStandIn.h"
#include "shell/GameManager.h"
#include "shell/StandInChoice.h"
#include "shell/ResourceManager.h"
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace game {

namespace {
std::optional<SettingData::kREWARDED_AD> g_Override;
constexpr const char* kOption = "rewarded-ad";

struct BlockedWordsData {
    std::vector<std::string> WORDS;
    QUILL_RECORD(BlockedWordsData, WORDS)
};

std::string LowerLatin(std::string_view text)
{
    std::string out(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}

void PublisherSdk::CheckBlockedWords(std::string_view text, const std::function<void(bool, bool)>& callback)
{
    auto list = ResourceManager::LoadResource<BlockedWordsData>(kBLOCKED_WORDS_PATH);
    bool allowed = true;
    if (!list)
        engine::Log::Error("PublisherSdk::CheckBlockedWords - the word list {} cannot be read; nothing is blocked", kBLOCKED_WORDS_PATH);
    else {
        const std::string name = LowerLatin(text);
        allowed = std::none_of(list->WORDS.begin(), list->WORDS.end(),
            [&](const std::string& word) { return !word.empty() && name.find(LowerLatin(word)) != std::string::npos; });
    }
    if (callback)
        callback(allowed, true);
}

void PublisherSdk::RegisterOption()
{
    engine::AppOptions::RegisterOption(kOption, true, "how rewarded videos end: watched, closed or failed");
}

void PublisherSdk::SetOutcome(std::optional<SettingData::kREWARDED_AD> outcome) { g_Override = outcome; }

SettingData::kREWARDED_AD PublisherSdk::Outcome()
{
    using kREWARDED_AD = SettingData::kREWARDED_AD;
    return StandInChoice<kREWARDED_AD>(g_Override, kOption,
        { { "watched", kREWARDED_AD::Watched }, { "closed", kREWARDED_AD::ClosedEarly }, { "failed", kREWARDED_AD::FailedToLoad } },
        [] { return DataManager::Instance()->SettingData().REWARDED_AD; }, "PublisherSdk::Outcome");
}

void PublisherSdk::ShowRewardedVideo(Callbacks callbacks)
{
    // Read once, so the screen's length and the callback chosen at its end always agree, even if
    // SetOutcome is called in between.
    const auto outcome = Outcome();
    if (outcome == SettingData::kREWARDED_AD::FailedToLoad) {
        engine::Log::Info("PublisherSdk::ShowRewardedVideo - no advertisement could be loaded");
        if (callbacks.Failed)
            callbacks.Failed();
        return;
    }
    const bool watched = outcome == SettingData::kREWARDED_AD::Watched;
    UIAdStandIn* screen = GameManager::Instance()->Push<UIAdStandIn>(UIAdStandIn::kPREFAB_PATH);
    if (!screen) {
        // No stand-in screen (a missing template, or one already showing): the video fails to show.
        engine::Log::Error("PublisherSdk::ShowRewardedVideo - the advertisement screen {} could not open", UIAdStandIn::kPREFAB_PATH);
        if (callbacks.Failed)
            callbacks.Failed();
        return;
    }
    // The callbacks move into the closure because this function returns while the screen is still
    // playing; references to the parameter would dangle by then.
    screen->Play(watched, [callbacks = std::move(callbacks), watched] {
        const auto& done = watched ? callbacks.Rewarded : callbacks.Closed;
        if (done)
            done();
    });
}

}
