#pragma once
// UITitle: the title screen. It shows the title picture and the logo, signs in by itself once the
// download screen reports the bundles loaded (CompleteBundle), and then offers touch-to-start, which
// opens the lobby. After an ending the game comes back here (ClearEnding) and touch-to-start shows the
// lobby again. What the player must know of the saved data (SavedDataNotice) is told in a popup over it.
// Lives from start-up to touch-to-start; pushed again after an ending.
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Texture.h"
#include "screens/SavedDataNotice.h"
#include "shell/ListenerList.h"
#include "shell/SLayer.h"
#include <functional>

namespace game {

class UITitle : public SLayer {
    QUILL_CLASS(UITitle, SLayer)
    QUILL_FIELDS(m_RootOfSignInButtons, m_RootOfBtnApple, m_RootOfBtnGameCenter, m_RootOfBtnGoogle, m_GridOfSignIn,
        m_RootOfButtons, m_RootOfBtnTouchToStart, m_RootOfBtnSetting, m_TextureOfTitle, m_TextureOfLogo, vonitAgeTipObj)
    QUILL_METHODS(OnTouchStart, OnTouchGuest, OnTouchGoogle, OnTouchFacebook, OnTouchTwitter, OnTouchApple, OnTouchGameCenter,
        OnTouchSetting, ShowVonitAgeTip, HideVonitAgeTip)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (SignInSuccess, 0), (SignInFailure, 1), (CompleteBundle, 2), (ClearEnding, 3))

    static constexpr std::string_view kTEXTURE_TITLE = "Textures/Title/Title";
    static constexpr std::string_view kTEXTURE_LOGO = "Textures/Logo/Android/";
    /// The pictures are PNG files in the resource folder.
    static constexpr const char* kPICTURE_EXTENSION = ".png";
    /// Local text of the quit question of the back key.
    static constexpr int32_t kTEXT_QUIT = 1035;
    /// Local text telling the player that the saved progress could not be read.
    static constexpr int32_t kTEXT_LOST_PROGRESS = SavedDataNotice::kTEXT_LOST_PROGRESS;

    engine::Ref<engine::Node> m_RootOfSignInButtons;
    engine::Ref<engine::Node> m_RootOfBtnApple;
    engine::Ref<engine::Node> m_RootOfBtnGameCenter;
    engine::Ref<engine::Node> m_RootOfBtnGoogle;
    engine::Ref<engine::Grid> m_GridOfSignIn;
    engine::Ref<engine::Node> m_RootOfButtons;
    engine::Ref<engine::Node> m_RootOfBtnTouchToStart;
    /// The gear of the settings, kept at the top edge and clear of a notch.
    engine::Ref<engine::Node> m_RootOfBtnSetting;
    engine::Ref<engine::Texture> m_TextureOfTitle;
    engine::Ref<engine::Texture> m_TextureOfLogo;
    /// The age-rating notice panel.
    engine::Ref<engine::Node> vonitAgeTipObj;

    void Initialization() override;
    void Notify(const engine::EnumCode& code) override;
    void OnEscapeEvent() override;

    void OnTouchStart();
    void OnTouchGuest();
    void OnTouchGoogle();
    void OnTouchFacebook();
    void OnTouchTwitter();
    void OnTouchApple();
    void OnTouchGameCenter();
    void OnTouchSetting();
    /// The answers to the notification permission: PUSH on / off, first connection over, saved.
    void PermitPushCallback();
    void RejectPushCallback();
    void ShowVonitAgeTip();
    void HideVonitAgeTip();

    /// Whether sign-in has finished and touch-to-start shows.
    bool IsReady() const { return m_IsReady; }

protected:
    /// Plays the title music.
    void Start() override;

private:
    /// Tables, the bundle text table, then the automatic sign-in.
    void OnCompleteBundle();
    void OnSignedIn();
    void SignIn(int32_t loginType);
    void SetPush(bool isActive);

    bool m_IsReady { false };
    /// The analytics listener of offerwall touches: added once per process, it holds nothing of a title
    /// and reports touches on every later screen too.
    static inline uint64_t s_OfferwallListener { 0 };
};

}
