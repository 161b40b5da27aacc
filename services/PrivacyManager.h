#pragma once
// PrivacyManager: the player's privacy consent (personalised advertising, do-not-sell, the age
// answer), kept in the saved settings. The platform's consent dialogs are a strategy per platform;
// no flow of this game sets one, so applying the consent does nothing until one is set.
// Reached as PrivacyManager::Instance(); lives for the run.
#include "shell/SingletonSceneObject.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

/// A platform's consent dialogs: asks for the policy consent, then applies it to the ad networks.
class IPrivacyStrategy {
public:
    virtual ~IPrivacyStrategy() = default;
    virtual void CheckPrivacyPolicy(std::function<void()> callback) = 0;
    virtual void SetPrivacyConsent() = 0;
};

/// Android's consent flow: the policy popup is the game's own; the check answers at once once the
/// policy was accepted, and after the popup's agreement otherwise. The consent goes to the advertising
/// bridge, which has no network to tell on this machine.
class PrivacyAndroid : public IPrivacyStrategy {
public:
    void CheckPrivacyPolicy(std::function<void()> callback) override;
    void SetPrivacyConsent() override;
};

class PrivacyManager : public SingletonSceneObject<PrivacyManager> {
    QUILL_CLASS(PrivacyManager, SingletonSceneObject<PrivacyManager>)
public:
    bool m_IsTestModeOfGDPR { false };
    std::vector<std::string> m_ListOfTestID;
    /// One answer per consent question; every one must be yes for personalised advertising.
    std::vector<bool> m_ListOfIsPersonalAd { true };

    /// Chooses the Android strategy.
    void Initialization();

    bool HasStrategy() const { return m_PrivacyStrategy != nullptr; }
    /// Applies the stored consent through the strategy; nothing without one.
    void SetPrivacyConsent();
    /// Asks for the policy consent through the strategy; nothing without one.
    void CheckPrivacyConsent(std::function<void()> callback);
    /// IS_PERSONAL_AD := every answer is yes; IS_DO_NOT_SELL := the opposite; saves the settings.
    void SavePrivacyConsentData();
    /// IS_AGE_RESTRICTED_USER := not `isConfirmAgeConsent`; saves the settings.
    void ConfirmAgeConsent(bool isConfirmAgeConsent);
    void AddPersonalAd(bool isPersonalAd) { m_ListOfIsPersonalAd.push_back(isPersonalAd); }

private:
    std::unique_ptr<IPrivacyStrategy> m_PrivacyStrategy;
};

}
