/*
 * Carries one pending reward from the opening of an offerwall to the first positive balance
 * reported.
 */
#include "services/TapjoyManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/UIBaseNetworkProgress.h"

namespace game {

ListenerList<bool>& TapjoyManager::OnConnect() { return UIBaseNetworkProgress::OnOfferwallConnect; }

void TapjoyManager::ShowOfferwall(std::function<void(int32_t)> rewardCallback)
{
    Show();
    OnConnect().Raise(true);
    m_RewardCallback = std::move(rewardCallback);
}

void TapjoyManager::OnGetCurrencyBalance(int32_t balance)
{
    if (balance <= 0 || !m_RewardCallback)
        return;
    auto callback = std::move(m_RewardCallback);
    // Cleared explicitly because a moved-from std::function has no specified state, and before the
    // call so that a reward stored by the callback survives.
    m_RewardCallback = nullptr;
    callback(balance);
}

void TapjoyManager::DisposeObject()
{
    OnConnect().Clear();
    m_RewardCallback = nullptr;
    SingletonSceneObject<TapjoyManager>::DisposeObject();
}

QUILL_REGISTER_COMPONENT(TapjoyManager)

}
