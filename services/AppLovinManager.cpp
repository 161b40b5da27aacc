/*
 * Hands rewarded videos to PublisherSdk and brackets each one with OnConnect, true at the request
 * and false at its end.
 */
#include "services/AppLovinManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/PublisherSdk.h"
#include "shell/UIBaseNetworkProgress.h"

namespace game {

ListenerList<bool>& AppLovinManager::OnConnect() { return UIBaseNetworkProgress::OnAdvertisingConnect; }

void AppLovinManager::ShowRewardedVideo(std::function<void(kSTATE)> rewardCallback)
{
    OnConnect().Raise(true);
    // Each of the three outcomes holds its own copy of this closure, and with it the caller's
    // callback. Listeners hear false before the callback runs.
    auto finish = [rewardCallback](kSTATE state) {
        OnConnect().Raise(false);
        if (rewardCallback)
            rewardCallback(state);
    };
    PublisherSdk::ShowRewardedVideo({ [finish] { finish(kSTATE::Rewarded); }, [finish] { finish(kSTATE::Cancel); },
        [finish] { finish(kSTATE::Failed); } });
}

bool AppLovinManager::IsNotRewardState(kSTATE state)
{
    return state != kSTATE::Rewarded && state != kSTATE::FreeRewarded;
}

void AppLovinManager::ShowInterstitial(const std::function<void()>& closeCallback)
{
    if (closeCallback)
        closeCallback();
}

void AppLovinManager::DisposeObject()
{
    // The list belongs to UIBaseNetworkProgress, so its listeners would outlast this manager if
    // they were not cleared here.
    OnConnect().Clear();
    SingletonSceneObject<AppLovinManager>::DisposeObject();
}

QUILL_REGISTER_COMPONENT(AppLovinManager)

}
