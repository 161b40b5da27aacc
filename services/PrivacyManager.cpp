#include "services/PrivacyManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/PolicyPopup.h"
#include "shell/Installed.h"
#include <algorithm>

namespace game {

void PrivacyAndroid::CheckPrivacyPolicy(std::function<void()> callback)
{
    if (!DataManager::Instance()->SettingData().IS_CHECK_POLICY) {
        if (PolicyPopup* popup = Installed<PolicyPopup>::Get()) {
            popup->Open(std::move(callback));
            return;
        }
        // Without the popup the flow still goes on; the consent stays unanswered.
        engine::Log::Error("PrivacyAndroid::CheckPrivacyPolicy - no policy popup is connected");
    }
    if (callback)
        callback();
}

void PrivacyAndroid::SetPrivacyConsent()
{
    const SettingData& settings = DataManager::Instance()->SettingData();
    engine::Log::Info("PrivacyAndroid::SetPrivacyConsent - personal ads {}, do not sell {}, age restricted {}", settings.IS_PERSONAL_AD,
        settings.IS_DO_NOT_SELL, settings.IS_AGE_RESTRICTED_USER);
}

void PrivacyManager::Initialization() { m_PrivacyStrategy = std::make_unique<PrivacyAndroid>(); }

void PrivacyManager::SetPrivacyConsent()
{
    if (m_PrivacyStrategy)
        m_PrivacyStrategy->SetPrivacyConsent();
}

void PrivacyManager::CheckPrivacyConsent(std::function<void()> callback)
{
    // Before Initialization there is no strategy, and the callback is not run.
    if (m_PrivacyStrategy)
        m_PrivacyStrategy->CheckPrivacyPolicy(std::move(callback));
}

void PrivacyManager::SavePrivacyConsentData()
{
    DataManager* data = DataManager::Instance();
    // One refusal is enough: true, true, false stores IS_PERSONAL_AD false and IS_DO_NOT_SELL
    // true. The two flags are always saved as opposites.
    const bool personal = std::all_of(m_ListOfIsPersonalAd.begin(), m_ListOfIsPersonalAd.end(), [](bool b) { return b; });
    data->SettingData().IS_PERSONAL_AD = personal;
    data->SettingData().IS_DO_NOT_SELL = !personal;
    data->SaveSettingData();
}

void PrivacyManager::ConfirmAgeConsent(bool isConfirmAgeConsent)
{
    DataManager* data = DataManager::Instance();
    // The setting records the restriction, not the confirmation, so a confirmed age stores false.
    data->SettingData().IS_AGE_RESTRICTED_USER = !isConfirmAgeConsent;
    data->SaveSettingData();
}

QUILL_REGISTER_COMPONENT(PrivacyManager)

}
