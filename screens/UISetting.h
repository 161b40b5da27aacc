#pragma once
// UISetting: the settings screen, opened from the top bar or the title. A default page (music and
// effect volumes, push and vibration switches, language, account link, support mail, story reset,
// sign-out, account deletion) and a privacy page (personalised advertising, do-not-sell, policies).
// Every change is saved at once except the volumes, which are saved when the screen closes.
// Sign-out and account deletion end in a restart of the game.
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "screens/UISlider.h"
#include "shell/SLayer.h"
#include <functional>
#include <string_view>

namespace game {

class UISetting : public SLayer {
    QUILL_CLASS(UISetting, SLayer)
    QUILL_FIELDS(m_RootOfDefault, m_RootOfPrivacy, m_RootOfDefaultAOS, m_RootOfDefaultIOS, m_RootOfPrivacyAOS, m_RootOfPrivacyIOS,
        m_SpriteOfAosAccountLink, m_LabelOfAosAccountLink, m_RootOfAccountDrop, m_LabelOfPersonalAd, m_RootOfActivePersonalAd,
        m_RootOfDeactivePersonalAd, m_RootOfPersonalAdInfo, m_SpriteOfResetButtonAOS, m_LabelOfResetButtonAOS, m_SliderOfBGMVol,
        m_SliderOfSFXVol, m_RootOfCheckPush, m_RootOfCheckVibrate, m_LabelStyleOfEnableButton, m_LabelStyleOfDisableButton,
        m_SpriteColorOfDisableButton)
    QUILL_METHODS(OnTouchBGM, OnTouchSFX, OnTouchPush, OnTouchVIB, OnTouchLanguage, OnTouchAccountLink, OnTouchInquiry, OnTouchReset,
        OnTouchSignOut, OnTouchAccountDrop, OnTouchDefault, OnTouchPrivacy, OnTouchPersonalAd, OnTouchPersonalAdInfo, OnTouchDoNotSell,
        OnTouchToS, OnTouchPrivacyPolicy, OnEscapeEvent)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (UpdateAccountLink, 0))

    static constexpr int32_t kTEXT_INQUIRY_BUTTON = 10018;
    static constexpr int32_t kTEXT_ACCOUNT_DROP_BUTTON = 1092;
    static constexpr int32_t kTEXT_ACCOUNT_DROP_MESSAGE = 1093;
    static constexpr int32_t kTEXT_STORY_RESET_POPUP = 1089;
    static constexpr int32_t kTEXT_BUTTON_CANCEL = 999;
    static constexpr int32_t kTEXT_BUTTON_CONFIRM = 1000;
    static constexpr int32_t kTEXT_GUEST_SIGN_OUT = 10027;
    static constexpr int32_t kTEXT_PLATFORM_SIGN_OUT = 10039;
    static constexpr int32_t kTEXT_PERSONAL_AD_ON = 10054;
    static constexpr int32_t kTEXT_PERSONAL_AD_OFF = 10053;
    static constexpr int32_t kTEXT_PERSONAL_AD_QUESTION = 10062;
    static constexpr int32_t kTEXT_DO_NOT_SELL_QUESTION = 10059;
    /// The web pages of the policies, a Korean and an English version (configuration of this game).
    static constexpr std::string_view kURL_PRIVACY_POLICY_KOREAN = "https://quillory.example/ko/privacy";
    static constexpr std::string_view kURL_PRIVACY_POLICY_ENGLISH = "https://quillory.example/en/privacy";
    static constexpr std::string_view kURL_DO_NOT_SELL_KOREAN = "https://quillory.example/ko/do-not-sell";
    static constexpr std::string_view kURL_DO_NOT_SELL_ENGLISH = "https://quillory.example/en/do-not-sell";

    engine::Ref<engine::Node> m_RootOfDefault;
    engine::Ref<engine::Node> m_RootOfPrivacy;
    engine::Ref<engine::Node> m_RootOfDefaultAOS;
    engine::Ref<engine::Node> m_RootOfDefaultIOS;
    engine::Ref<engine::Node> m_RootOfPrivacyAOS;
    engine::Ref<engine::Node> m_RootOfPrivacyIOS;
    engine::Ref<engine::Sprite> m_SpriteOfAosAccountLink;
    engine::Ref<engine::Label> m_LabelOfAosAccountLink;
    engine::Ref<engine::Node> m_RootOfAccountDrop;
    engine::Ref<engine::Label> m_LabelOfPersonalAd;
    engine::Ref<engine::Node> m_RootOfActivePersonalAd;
    engine::Ref<engine::Node> m_RootOfDeactivePersonalAd;
    engine::Ref<engine::Node> m_RootOfPersonalAdInfo;
    engine::Ref<engine::Sprite> m_SpriteOfResetButtonAOS;
    engine::Ref<engine::Label> m_LabelOfResetButtonAOS;
    engine::Ref<UISlider> m_SliderOfBGMVol;
    engine::Ref<UISlider> m_SliderOfSFXVol;
    /// The check marks of the two switches.
    engine::Ref<engine::Node> m_RootOfCheckPush;
    engine::Ref<engine::Node> m_RootOfCheckVibrate;
    /// Label colours of an enabled and a disabled button, and the tint of a disabled button.
    engine::Color m_LabelStyleOfEnableButton { 1, 1, 1, 1 };
    engine::Color m_LabelStyleOfDisableButton { 0.75f, 0.74f, 0.80f, 1 };
    engine::Color m_SpriteColorOfDisableButton { 0.55f, 0.55f, 0.60f, 1 };

    void Initialization() override;
    void Notify(const engine::EnumCode& code) override;
    void OnEscapeEvent() override;
    /// Stores and saves the volumes, re-reads the vibration flag, applies both volumes.
    void DisposeObject() override;

    void OnTouchBGM();
    void OnTouchSFX();
    void OnTouchPush();
    void OnTouchVIB();
    void OnTouchLanguage();
    void OnTouchAccountLink();
    void OnTouchInquiry();
    void OnTouchReset();
    void OnTouchSignOut();
    void OnTouchAccountDrop();
    void OnTouchDefault();
    void OnTouchPrivacy();
    void OnTouchPersonalAd();
    void OnTouchPersonalAdInfo();
    void OnTouchDoNotSell();
    void OnTouchToS();
    void OnTouchPrivacyPolicy();

    bool IsActivePush() const { return m_IsActivePush; }
    bool IsActiveVib() const { return m_IsActiveVib; }
    bool IsPersonalAd() const { return m_IsPersonalAd; }

    /// Whether an episode is playing or being replayed (story reset and language change are refused).
    static bool IsPlayingEpisode();
    /// Signs out, forgets the tracker, clears the login type, saves and restarts the game.
    static void SignOutAndRestart();
    /// Opens a web page in its Korean version when the game is in Korean, else in English.
    static void OpenPage(std::string_view korean, std::string_view english);

private:
    void ApplyPush(bool isActive);
    void ApplyVib(bool isActive);
    void ApplyPersonalAd(bool isPersonalAd);
    void UpdateAccountLinkButton();
    void ShowPage(bool privacy);

    bool m_IsPersonalAd { false };
    bool m_IsActivePush { true };
    bool m_IsActiveVib { true };
};

}
