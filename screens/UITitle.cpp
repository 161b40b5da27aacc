#include "screens/UITitle.h"
#include "data/GameCodes.h"
#include "screens/SavedDataNotice.h"
#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/TitleLinks.h"
#include "screens/UISetting.h"
#include "server/ActiveUserTracker.h"
#include "server/FirebaseManager.h"
#include "server/NetworkManager.h"
#include "services/AppLovinManager.h"
#include "services/OfferwallManager.h"
#include "services/PrivacyManager.h"
#include "services/PushManager.h"
#include "shell/EventManager.h"
#include "shell/GameManager.h"
#include "shell/Installed.h"
#include "shell/NodeExtension.h"
#include "shell/NotchManager.h"
#include "shell/PopupManager.h"
#include "shell/UtilManager.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include "data/Constants.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"

namespace game {

void UITitle::Initialization()
{
    SLayer::Initialization();
    // The buttons stay hidden until OnSignedIn, because sign-in starts by itself.
    SetActive(m_RootOfButtons, false);
    SetActive(m_RootOfBtnGoogle, true);
    SetActive(m_RootOfBtnApple, false);
    SetActive(m_RootOfBtnGameCenter, false);
    SetActive(vonitAgeTipObj, false);
    if (engine::Node* gear = m_RootOfBtnSetting.Get())
        gear->SetLocalPosition(NotchManager::Instance()->ApplyNotchArea(gear->LocalPosition(), NotchManager::kTYPE::Top));
    // Laid out after the sign-in buttons above have been shown or hidden.
    if (engine::Grid* grid = m_GridOfSignIn.Get())
        grid->Reposition();
    if (engine::Texture* title = m_TextureOfTitle.Get())
        title->SetPath(std::string(kTEXTURE_TITLE) + kPICTURE_EXTENSION);
    // Korean gives Textures/Logo/Android/Korean.png; any other language gives English.png in the
    // same folder.
    if (engine::Texture* logo = m_TextureOfLogo.Get())
        logo->SetPath(std::string(kTEXTURE_LOGO) + (LocalizationSettings::Instance().IsCurrentLanguage("Korean") ? "Korean" : "English") + kPICTURE_EXTENSION);
}

void UITitle::Start()
{
    // From the first frame on: at start-up the title opens while the scene's sound sources wake up.
    SoundManager::Instance()->PlayBGM(kBGM::TITLE);
}

void UITitle::Notify(const engine::EnumCode& code)
{
    // As yields nothing for a code of another enum, so notifications meant for other layers are
    // ignored.
    auto notify = code.As<kNOTIFY>();
    if (!notify)
        return;
    switch (*notify) {
    case kNOTIFY::CompleteBundle: OnCompleteBundle(); break;
    case kNOTIFY::SignInSuccess:
    // A title pushed again after an ending gets no new sign-in; ClearEnding takes the same path as
    // a success to make it ready.
    case kNOTIFY::ClearEnding: OnSignedIn(); break;
    // Falls back to the guest account, whichever login type was asked for.
    case kNOTIFY::SignInFailure: SignIn(int32_t(SettingData::kLOGIN_TYPE::Guest)); break;
    }
}

void UITitle::OnCompleteBundle()
{
    // The tables and server texts are loaded before the sign-in is requested, so they are in place
    // by the time OnSignedIn runs.
    TableManager::Instance()->LoadDefaultBundles();
    ServerTableManager::Instance()->LoadServerTables();
    TextManager::Instance().LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
    // With IS_FIRST_CONNECTION set, a recorded Guest still leads to Google; once it is cleared, a
    // recorded Facebook signs in with Facebook. SetPush is where this class clears the flag.
    const SettingData& settings = DataManager::Instance()->SettingData();
    // A first start signs in with the platform account whatever an older record of this device says.
    if (settings.IS_FIRST_CONNECTION || settings.LOGIN_TYPE == SettingData::kLOGIN_TYPE::None)
        SignIn(int32_t(SettingData::kLOGIN_TYPE::Google));
    else
        SignIn(int32_t(settings.LOGIN_TYPE));
}

void UITitle::SignIn(int32_t loginType)
{
    // The request returns nothing here; the result arrives later as SignInSuccess or
    // SignInFailure.
    NetworkManager::Instance()->ReqSignIn(SettingData::kLOGIN_TYPE(loginType));
}

void UITitle::OnSignedIn()
{
    m_IsReady = true;
    engine::Log::Info("UITitle::OnSignedIn - signed in as {}; touch to start", engine::EnumName(DataManager::Instance()->SettingData().LOGIN_TYPE));
    SetActive(m_RootOfButtons, true);
    SetActive(m_RootOfSignInButtons, false);
    SetActive(m_RootOfBtnTouchToStart, true);
    PrivacyManager::Instance()->SetPrivacyConsent();
    AppLovinManager::Instance()->Initialization();
    OfferwallManager::Instance()->Initialization();
    if (s_OfferwallListener == 0)
        s_OfferwallListener = OfferwallManager::OnTouchOfferwallEvent.Add(
            [](OfferwallManager::kFLAG_OFFERWALL flag) { EventManager::Instance()->OfferwallEvent(engine::EnumName(flag)); });
    if (const std::string told = SavedDataNotice::AtSignIn(); !told.empty()) {
        engine::Log::Warning("UITitle::OnSignedIn - the player is told of the saved data: {}", told);
        PopupManager::Instance()->ShowPopup(std::string_view(told));
    }
}

void UITitle::OnTouchStart()
{
    if (!m_IsReady)
        return;
    PopupManager::PlayEffect(kSFX::JOIN);
    TitleLinks* links = Installed<TitleLinks>::Get();
    if (links && links->ShowOpenLobby()) {
        GameManager::Instance()->Pop<UITitle>();
        return;
    }
    PushManager::Instance()->Initialization();
    StoryManager::Instance()->SetVibration(DataManager::Instance()->SettingData().VIB);
    if (links)
        links->LoadStoryResources();
    ActiveUserTracker::Instance()->CheckActiveTime();
    // The lobby may open only once the title is gone, so it opens from the disposal.
    SetDisposeCallback([] {
        if (TitleLinks* links = Installed<TitleLinks>::Get())
            links->PushLobby();
        else
            engine::Log::Warning("UITitle::OnTouchStart - no lobby is connected; the title closes");
    });
    GameManager::Instance()->Pop<UITitle>();
}

void UITitle::OnTouchGuest()
{
    if (TitleLinks* links = Installed<TitleLinks>::Get())
        links->AskGuest();
    else
        SignIn(int32_t(SettingData::kLOGIN_TYPE::Guest));
}

void UITitle::OnTouchGoogle() { PopupManager::PlayEffect(kSFX::CONFIRM); SignIn(int32_t(SettingData::kLOGIN_TYPE::Google)); }
void UITitle::OnTouchFacebook() { PopupManager::PlayEffect(kSFX::CONFIRM); SignIn(int32_t(SettingData::kLOGIN_TYPE::Facebook)); }
void UITitle::OnTouchTwitter() { PopupManager::PlayEffect(kSFX::CONFIRM); SignIn(int32_t(SettingData::kLOGIN_TYPE::Twitter)); }
void UITitle::OnTouchApple() { PopupManager::PlayEffect(kSFX::CONFIRM); SignIn(int32_t(SettingData::kLOGIN_TYPE::Apple)); }
void UITitle::OnTouchGameCenter() { PopupManager::PlayEffect(kSFX::CONFIRM); SignIn(int32_t(SettingData::kLOGIN_TYPE::GameCenter)); }

void UITitle::OnTouchSetting()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Push<UISetting>(Constants::kPREFAB_UI_SETTING);
}

void UITitle::SetPush(bool isActive)
{
    DataManager* data = DataManager::Instance();
    // Both answers, yes and no, end the first connection, so the next start uses the recorded
    // login type. Saving comes last so that both changes are written together.
    data->SettingData().PUSH = isActive;
    data->SettingData().IS_FIRST_CONNECTION = false;
    FirebaseManager::Instance()->SetPushable(isActive);
    data->SaveSettingData();
}

void UITitle::PermitPushCallback() { SetPush(true); }
void UITitle::RejectPushCallback() { SetPush(false); }
void UITitle::ShowVonitAgeTip() { SetActive(vonitAgeTipObj, true); }
void UITitle::HideVonitAgeTip() { SetActive(vonitAgeTipObj, false); }

void UITitle::OnEscapeEvent()
{
    // The back key does not pop the title; it asks first, and the app ends only from the popup's
    // callback.
    PopupManager::Instance()->ShowLocalYesNoPopup(kTEXT_QUIT, false, [] { UtilManager::KillApp(); });
}

QUILL_REGISTER_COMPONENT(UITitle)

}
