#pragma once
// TapjoyManager: the offerwall provider. It holds the one pending reward of an open offerwall and pays
// it when the provider reports a currency balance above zero.
#include "shell/ListenerList.h"
#include "shell/SingletonSceneObject.h"
#include <functional>

namespace game {

class TapjoyManager : public SingletonSceneObject<TapjoyManager> {
    QUILL_CLASS(TapjoyManager, SingletonSceneObject<TapjoyManager>)
public:
    /// Raised with true while the offerwall loads; the network-progress indicator listens.
    static ListenerList<bool>& OnConnect();

    /// Shows the offerwall; `rewardCallback` replaces any pending one.
    void ShowOfferwall(std::function<void(int32_t)> rewardCallback);
    /// The provider's currency balance: above zero pays the pending reward once.
    void OnGetCurrencyBalance(int32_t balance);
    void SetPrivacyPolicy(bool isUserConsent, bool isBelowConsentAge) { (void)isUserConsent, (void)isBelowConsentAge; }
    void initialization() { }
    bool HasPendingReward() const { return bool(m_RewardCallback); }

    void DisposeObject() override;

private:
    std::function<void(int32_t)> m_RewardCallback;
};

}
