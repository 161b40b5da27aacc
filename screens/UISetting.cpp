#include "screens/UISetting.h"
#include "content/BundleManager.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "screens/UIAccountLink.h"
#include "screens/UILanguagePopup.h"
#include "screens/ScreenHelpers.h"
#include "server/ActiveUserTracker.h"
#include "server/FirebaseManager.h"
#include "services/PushManager.h"
#include "shell/GameManager.h"
#include "screens/GameRestart.h"
#include "shell/NodeExtension.h"
#include "shell/PopupManager.h"
#include "shell/UtilManager.h"
#include "sound/SoundManager.h"
#include "story/StoryManager.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"

namespace game {

namespace {
/// What a story reset tells the open lobby and room pages, by name into their kNOTIFY.
QUILL_ENUM(kSTORY_RESET_NOTIFY, UpdateStoryButton, UpdateThumbnail, UpdateFavor)

DataManager& Data() { return *DataManager::Instance(); }
bool IsKorean() { return LocalizationSettings::Instance().IsCurrentLanguage("Korean"); }
}

bool UISetting::IsPlayingEpisode()
{
    // Without a story manager no episode can be running, so Instance is not asked for at all.
    if (!StoryManager::HasInstance())
        return false;
    const StoryManager* story = StoryManager::Instance();
    return story->GetCurrentDirectionData() != nullptr || story->IsReplay();
}

void UISetting::Initialization()
{
    SLayer::Initialization();
    // All four platform roots are switched off first, so the result does not depend on which of
    // them the layout left active.
    SetActive(m_RootOfDefaultAOS, false);
    SetActive(m_RootOfDefaultIOS, false);
    SetActive(m_RootOfPrivacyAOS, false);
    SetActive(m_RootOfPrivacyIOS, false);
    // This game runs the Android flavour of the screen.
    SetActive(m_RootOfDefaultAOS, true);
    SetActive(m_RootOfPrivacyAOS, true);

    // A reference to the shared record, not a copy: the Apply calls below write to the very object
    // being read here, and put back the values it already holds.
    const SettingData& settings = Data().SettingData();
    m_IsPersonalAd = settings.IS_PERSONAL_AD;
    ApplyPersonalAd(m_IsPersonalAd);
    if (UISlider* bgm = m_SliderOfBGMVol.Get())
        bgm->SetValue(settings.BGM_VOLUMN);
    if (UISlider* sfx = m_SliderOfSFXVol.Get())
        sfx->SetValue(settings.SFX_VOLUMN);
    // Applies the stored choice without asking for the permission again; that request belongs to
    // OnTouchPush.
    ApplyPush(settings.PUSH);
    ApplyVib(settings.VIB);
    SoundManager* sound = SoundManager::Instance();
    // The slider's value is preferred because SetValue has clamped it to 0..1, so a stored 1.2
    // plays as 1. The record is used only when the layout has no slider.
    sound->SetBGMVolume(m_SliderOfBGMVol ? m_SliderOfBGMVol->Value() : settings.BGM_VOLUMN);
    sound->SetEffectVolume(m_SliderOfSFXVol ? m_SliderOfSFXVol->Value() : settings.SFX_VOLUMN);
    UpdateAccountLinkButton();
    // Guests see the deletion button too; it is hidden only when nobody is logged in.
    SetActive(m_RootOfAccountDrop, settings.LOGIN_TYPE != SettingData::kLOGIN_TYPE::None);
    // This only greys the button, judged once at opening. OnTouchReset asks again and does the
    // actual refusing.
    if (IsPlayingEpisode()) {
        if (engine::Sprite* reset = m_SpriteOfResetButtonAOS.Get())
            reset->SetColor(m_SpriteColorOfDisableButton);
        if (engine::Label* label = m_LabelOfResetButtonAOS.Get())
            label->SetColor(m_LabelStyleOfDisableButton);
    }
    SetActive(m_RootOfPersonalAdInfo, false);
    ShowPage(false);
    if (engine::Label* link = m_LabelOfAosAccountLink.Get())
        link->SetText(TextManager::Instance().GetLocalText(kTEXT_INQUIRY_BUTTON));
}

void UISetting::Notify(const engine::EnumCode& code)
{
    if (code.As<kNOTIFY>() == kNOTIFY::UpdateAccountLink)
        UpdateAccountLinkButton();
}

void UISetting::DisposeObject()
{
    SettingData& settings = Data().SettingData();
    // A slider missing from the layout leaves its stored volume as it was.
    if (UISlider* bgm = m_SliderOfBGMVol.Get())
        settings.BGM_VOLUMN = bgm->Value();
    if (UISlider* sfx = m_SliderOfSFXVol.Get())
        settings.SFX_VOLUMN = sfx->Value();
    Data().SaveSettingData();
    if (StoryManager::HasInstance())
        StoryManager::Instance()->SetVibration(settings.VIB);
    SoundManager* sound = SoundManager::Instance();
    sound->SetBGMVolume(settings.BGM_VOLUMN);
    sound->SetEffectVolume(settings.SFX_VOLUMN);
    // The base class comes last, after the sliders have been read and the record saved.
    SLayer::DisposeObject();
}

// ---- volumes and switches ---------------------------------------------------------------------------

void UISetting::OnTouchBGM()
{
    if (UISlider* bgm = m_SliderOfBGMVol.Get())
        SoundManager::Instance()->SetBGMVolume(bgm->Value());
}

void UISetting::OnTouchSFX()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    if (UISlider* sfx = m_SliderOfSFXVol.Get()) {
        SoundManager::Instance()->SetEffectVolume(sfx->Value());
        SoundManager::Instance()->SetStoryEffectVolume(sfx->Value());
    }
}

// A refused permission ends here as well, with false, so the check mark, the record and Firebase
// keep the same answer.
void UISetting::ApplyPush(bool isActive)
{
    m_IsActivePush = isActive;
    Data().SettingData().PUSH = isActive;
    Data().SaveSettingData();
    SetActive(m_RootOfCheckPush, isActive);
    FirebaseManager::Instance()->SetPushable(isActive);
}

void UISetting::ApplyVib(bool isActive)
{
    m_IsActiveVib = isActive;
    Data().SettingData().VIB = isActive;
    Data().SaveSettingData();
    SetActive(m_RootOfCheckVibrate, isActive);
    // With no story manager there is nobody to tell, and the choice stays in the saved record.
    if (StoryManager::HasInstance())
        StoryManager::Instance()->SetVibration(isActive);
}

void UISetting::OnTouchPush()
{
    if (m_IsActivePush) {
        PopupManager::PlayEffect(kSFX::CANCEL);
        ApplyPush(false);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UISetting> self(this);
    auto refuse = [self] {
        if (self)
            self->ApplyPush(false);
    };
    PushManager::Instance()->RequestPushPermissionAndroid(
        [self] {
            if (self)
                self->ApplyPush(true);
        },
        refuse, refuse);
}

void UISetting::OnTouchVIB()
{
    const bool on = !m_IsActiveVib;
    PopupManager::PlayEffect(on ? kSFX::CONFIRM : kSFX::CANCEL);
    ApplyVib(on);
}

// ---- language, account, mail -----------------------------------------------------------------------

void UISetting::OnTouchLanguage()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Push<UILanguagePopup>(Constants::kPREFAB_UI_SETTING_LANGUAGEPOPUP);
}

void UISetting::UpdateAccountLinkButton()
{
    // Only a guest login can be linked. Both no login and a platform login give the grey look.
    const bool guest = Data().SettingData().LOGIN_TYPE == SettingData::kLOGIN_TYPE::Guest;
    if (engine::Sprite* sprite = m_SpriteOfAosAccountLink.Get())
        sprite->SetColor(guest ? engine::Color { 1, 1, 1, 1 } : m_SpriteColorOfDisableButton);
    if (engine::Label* label = m_LabelOfAosAccountLink.Get())
        label->SetColor(guest ? m_LabelStyleOfEnableButton : m_LabelStyleOfDisableButton);
}

void UISetting::OnTouchAccountLink()
{
    if (Data().SettingData().LOGIN_TYPE != SettingData::kLOGIN_TYPE::Guest) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    GameManager::Instance()->Push<UIAccountLink>(Constants::kPREFAB_UI_SETTING_ACCOUNT_LINK);
}

void UISetting::OnTouchInquiry()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    const TextManager& texts = TextManager::Instance();
    const std::string body = texts.GetBundleText(7503) + texts.GetBundleText(7504) + texts.GetBundleText(7505);
    const ServerData* server = Data().ServerData();
    UtilManager::SendToMail(texts.GetBundleText(7501), texts.GetBundleText(7502), body, FirebaseManager::GetUUID(),
        engine::EnumName(Data().SettingData().LOGIN_TYPE), std::to_string(server ? server->VERSION.BUNDLE_VERSION : 0));
}

// ---- story reset, sign-out, account deletion -------------------------------------------------------

void UISetting::OnTouchReset()
{
    if (IsPlayingEpisode()) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        return;
    }
    PopupManager::PlayEffect(kSFX::CONFIRM);
    engine::Ref<UISetting> self(this);
    PopupManager::Instance()->ShowYesNoPopup(kTEXT_STORY_RESET_POPUP, [self] {
        Data().ReqResetStory([self] {
            GameManager* layers = GameManager::Instance();
            layers->NotifyAll(kSTORY_RESET_NOTIFY::UpdateStoryButton);
            layers->NotifyAll(kSTORY_RESET_NOTIFY::UpdateThumbnail);
            layers->NotifyAll(kSTORY_RESET_NOTIFY::UpdateFavor);
            if (self)
                layers->Pop(self.Get());
        });
    });
}

void UISetting::SignOutAndRestart()
{
    FirebaseManager::Instance()->SignOut();
    if (ActiveUserTracker::HasInstance())
        ActiveUserTracker::Instance()->DisposeObject();
    Data().SettingData().LOGIN_TYPE = SettingData::kLOGIN_TYPE::None;
    Data().SaveSettingData();
    GameRestart::ReStartGame();
}

void UISetting::OnTouchSignOut()
{
    const auto type = Data().SettingData().LOGIN_TYPE;
    if (type == SettingData::kLOGIN_TYPE::None) {
        PopupManager::PlayEffect(kSFX::LOCKED);
        return;
    }
    PopupManager::Instance()->ShowLocalYesNoPopup(
        type == SettingData::kLOGIN_TYPE::Guest ? kTEXT_GUEST_SIGN_OUT : kTEXT_PLATFORM_SIGN_OUT, false, [] { SignOutAndRestart(); });
}

void UISetting::OnTouchAccountDrop()
{
    // The sign-out waits for the callback of ReqDropAccount. No Ref is needed, because
    // SignOutAndRestart is static and does not touch the screen.
    PopupManager::Instance()->ShowYesNoPopup(kTEXT_ACCOUNT_DROP_MESSAGE, [] { Data().ReqDropAccount([] { SignOutAndRestart(); }); });
}

// ---- privacy page --------------------------------------------------------------------------------

void UISetting::ShowPage(bool privacy)
{
    // The two roots get opposite states, so one page replaces the other.
    SetActive(m_RootOfDefault, !privacy);
    SetActive(m_RootOfPrivacy, privacy);
}

void UISetting::OnTouchDefault()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    ShowPage(false);
}

void UISetting::OnTouchPrivacy()
{
    PopupManager::PlayEffect(kSFX::CONFIRM);
    ShowPage(true);
}

void UISetting::OnTouchPersonalAdInfo()
{
    // The node's own active state is the only memory of whether the info is open.
    if (engine::Node* info = m_RootOfPersonalAdInfo.Get())
        info->SetActive(!info->ActiveSelf());
}

void UISetting::ApplyPersonalAd(bool isPersonalAd)
{
    m_IsPersonalAd = isPersonalAd;
    SetActive(m_RootOfActivePersonalAd, isPersonalAd);
    SetActive(m_RootOfDeactivePersonalAd, !isPersonalAd);
    if (engine::Label* label = m_LabelOfPersonalAd.Get())
        label->SetText(TextManager::Instance().GetBundleText(isPersonalAd ? kTEXT_PERSONAL_AD_ON : kTEXT_PERSONAL_AD_OFF));
    // Initialization passes the stored value, so this test spares a save each time the screen
    // opens.
    if (Data().SettingData().IS_PERSONAL_AD != isPersonalAd) {
        Data().SettingData().IS_PERSONAL_AD = isPersonalAd;
        Data().SaveSettingData();
    }
}

void UISetting::OnTouchPersonalAd()
{
    // Switching off needs no question. Switching on happens only after a yes, and any other
    // outcome leaves the choice unchanged.
    if (m_IsPersonalAd) {
        ApplyPersonalAd(false);
        return;
    }
    engine::Ref<UISetting> self(this);
    PopupManager::Instance()->ShowYesNoPopup(kTEXT_PERSONAL_AD_QUESTION, [self] {
        if (self)
            self->ApplyPersonalAd(true);
    });
}

void UISetting::OpenPage(std::string_view korean, std::string_view english)
{
    UtilManager::Instance()->OpenURL(std::string(IsKorean() ? korean : english));
}

void UISetting::OnTouchDoNotSell()
{
    PopupManager::Instance()->ShowYesNoPopup(kTEXT_DO_NOT_SELL_QUESTION, [] { OpenPage(kURL_DO_NOT_SELL_KOREAN, kURL_DO_NOT_SELL_ENGLISH); });
}

void UISetting::OnTouchToS() { OpenPage(kURL_PRIVACY_POLICY_KOREAN, kURL_PRIVACY_POLICY_ENGLISH); }
void UISetting::OnTouchPrivacyPolicy() { OpenPage(kURL_PRIVACY_POLICY_KOREAN, kURL_PRIVACY_POLICY_ENGLISH); }

void UISetting::OnEscapeEvent()
{
    PopupManager::PlayEffect(kSFX::CANCEL);
    GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UISetting)

}
