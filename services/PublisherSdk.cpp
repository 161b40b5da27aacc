#include "services/PublisherSdk.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "services/UIAdStandIn.h"
#include "shell/GameManager.h"

namespace game {

namespace {
std::optional<SettingData::kREWARDED_AD> g_Override;
constexpr const char* kOption = "rewarded-ad";
}

void PublisherSdk::RegisterOption()
{
    engine::AppOptions::RegisterOption(kOption, true, "how rewarded videos end: watched, closed or failed");
}

void PublisherSdk::SetOutcome(std::optional<SettingData::kREWARDED_AD> outcome) { g_Override = outcome; }

SettingData::kREWARDED_AD PublisherSdk::Outcome()
{
    using kREWARDED_AD = SettingData::kREWARDED_AD;
    if (g_Override)
        return *g_Override;
    const std::string given = engine::AppOptions::Current().ExtraOr(kOption);
    if (given == "watched")
        return kREWARDED_AD::Watched;
    if (given == "closed")
        return kREWARDED_AD::ClosedEarly;
    if (given == "failed")
        return kREWARDED_AD::FailedToLoad;
    if (!given.empty())
        engine::Log::Warning("PublisherSdk::Outcome - --{} {} is not watched, closed or failed; the settings decide", kOption, given);
    return DataManager::Instance()->SettingData().REWARDED_AD;
}

void PublisherSdk::ShowRewardedVideo(Callbacks callbacks)
{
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
    screen->Play(watched, [callbacks = std::move(callbacks), watched] {
        const auto& done = watched ? callbacks.Rewarded : callbacks.Closed;
        if (done)
            done();
    });
}

}
