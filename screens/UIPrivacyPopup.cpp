#include "screens/UIPrivacyPopup.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UISetting.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"

namespace game {

// Both links lead to the one policy page, which holds the terms as well.
void UIPrivacyPopup::OnTouchTermOfService() { UISetting::OpenPage(UISetting::kURL_PRIVACY_POLICY_KOREAN, UISetting::kURL_PRIVACY_POLICY_ENGLISH); }
void UIPrivacyPopup::OnTouchPrivacyPolicy() { UISetting::OpenPage(UISetting::kURL_PRIVACY_POLICY_KOREAN, UISetting::kURL_PRIVACY_POLICY_ENGLISH); }

void UIPrivacyPopup::OnTouchAgree()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    DataManager* data = DataManager::Instance();
    data->SettingData().IS_AGE_RESTRICTED_USER = false;
    data->SettingData().IS_CHECK_POLICY = true;
    data->SaveSettingData();
    engine::Log::Info("UIPrivacyPopup::OnTouchAgree - the policy is accepted");
    // Taken first: the popup is gone once it is popped.
    std::function<void()> agreed = std::move(m_AgreedCallback);
    m_AgreedCallback = nullptr;
    GameManager::Instance()->Pop(this);
    if (agreed)
        agreed();
}

UIPrivacyPopup* UIPrivacyPopup::Open(std::function<void()> onAgreed)
{
    UIPrivacyPopup* popup = GameManager::Instance()->Push<UIPrivacyPopup>(Constants::kPREFAB_UI_POPUP_PRIVACY);
    // If the push yields no popup, the callback is dropped without running and the caller receives
    // null.
    if (popup)
        popup->SetAgreedCallback(std::move(onAgreed));
    return popup;
}

QUILL_REGISTER_COMPONENT(UIPrivacyPopup)

}
