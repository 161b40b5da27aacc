#pragma once
// UIPrivacyPopup: the policy consent asked before the game collects anything. Its two links open the
// terms of service and the privacy policy (Korean pages in Korean, English ones otherwise); agreeing
// records the consent and the age answer in the saved settings and closes it. The back key does not
// close it: the game goes on only after an answer. Opened through PrivacyManager's platform check
// (Constants::kPREFAB_UI_POPUP_PRIVACY).
#include "engine/templates/RefCodec.h"
#include "shell/SLayer.h"
#include <functional>

namespace game {

class UIPrivacyPopup : public SLayer {
    QUILL_CLASS(UIPrivacyPopup, SLayer)
    QUILL_METHODS(OnTouchTermOfService, OnTouchPrivacyPolicy, OnTouchAgree)
public:
    /// Local texts of the popup: its title, its message and the agree button.
    static constexpr int32_t kTEXT_TITLE = 10160;
    static constexpr int32_t kTEXT_MESSAGE = 10161;
    static constexpr int32_t kTEXT_AGREE = 10162;

    void OnTouchTermOfService();
    void OnTouchPrivacyPolicy();
    /// IS_AGE_RESTRICTED_USER := false, IS_CHECK_POLICY := true, saved; closes, then runs the callback.
    void OnTouchAgree();
    /// Refused: the consent must be answered.
    void OnEscapeEvent() override { }

    /// Run once the player agreed and the popup is closed (the caller's flow goes on from there).
    void SetAgreedCallback(std::function<void()> callback) { m_AgreedCallback = std::move(callback); }

    /// Opens the popup over every screen; `onAgreed` runs after the agreement.
    static UIPrivacyPopup* Open(std::function<void()> onAgreed);

private:
    std::function<void()> m_AgreedCallback;
};

}
