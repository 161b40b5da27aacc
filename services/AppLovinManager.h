#pragma once
// AppLovinManager: the one door through which the game asks for advertisements. Rewarded videos go to
// the publisher SDK (our stand-in, PublisherSdk); interstitials and banners are switched off and
// complete at once. Every caller grants its reward only when IsNotRewardState is false.
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <string_view>

namespace game {

class AppLovinManager : public SingletonSceneObject<AppLovinManager> {
    QUILL_CLASS(AppLovinManager, SingletonSceneObject<AppLovinManager>)
public:
    QUILL_NESTED_ENUM_VALUES(kSTATE, (None, 0), (NotInit, 1), (Failed, 2), (FailedToDisplay, 3), (Rewarded, 4),
        (FreeRewarded, 5), (Cancel, 6))

    /// Raised with true while an advertisement is being fetched and false when it is over; the
    /// network-progress indicator listens (it is the shell's advertising event).
    static ListenerList<bool>& OnConnect();
    static constexpr std::string_view kIS_IMPRESSION = "IS_Impression";
    static constexpr std::string_view kRV_IMPRESSION = "RV_Impression";

    /// Shows a rewarded video; `rewardCallback` runs once with `Rewarded` when it was watched, and
    /// with `Cancel` or `Failed` when it was closed early or could not load, so that a caller who
    /// paused something (the music of a choice) can go on.
    void ShowRewardedVideo(std::function<void(kSTATE)> rewardCallback);
    /// True unless the state pays out (`Rewarded`, `FreeRewarded`).
    static bool IsNotRewardState(kSTATE state);

    /// No interstitials run in this game: `closeCallback` (if any) runs at once.
    void ShowInterstitial(const std::function<void()>& closeCallback);
    bool IsReadyInterstitialAd() const { return false; }
    void ShowBanner() { }
    void HideBanner() { }
    void Initialization() { }
    void ShowDebugger() { }

    /// Forgets every OnConnect listener (the game's restart), then goes.
    void DisposeObject() override;
};

/// The reward test as a free function, for callers that hold the manager.
struct AppLovinManagerExtension {
    static bool IsNotRewardState(const AppLovinManager* manager, AppLovinManager::kSTATE state)
    {
        (void)manager;
        return AppLovinManager::IsNotRewardState(state);
    }
};

}
