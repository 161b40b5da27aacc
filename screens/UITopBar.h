#pragma once
// UITopBar: the bar at the top of the lobby screens — hint and gem counters, the drop-down menu (a
// small card that slides out from under the bar below its button, with the mail entry and its red
// dot and the settings entry; the lobby stays in view around it, and a touch outside the card closes
// it), and the settings button shown instead of the menu during an episode. Every change of the
// player record reaches it as a notification (UpdateAssets, UpdateHint, UpdateCash, UpdateNewMail); a
// counter then shows the new quantity at once and a "+N" effect flies from it, N read as the
// difference from what the label showed. Pushed by the lobby and lives with it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/SLayer.h"
#include <cstdint>

namespace game {

class UITopBar : public SLayer {
    QUILL_CLASS(UITopBar, SLayer)
    QUILL_FIELDS(m_LabelOfHint, m_LabelOfCash, m_RootOfDropdownMenu, m_RootOfOverGround, m_RootOfSettingButton,
        m_RootOfMenuButton, m_RootOfMailDot, m_RootOfNoticeDot, m_RootOfBar)
    QUILL_METHODS(OnTouchMenu, OnTouchHint, OnTouchCash, OnTouchSetting, OnTouchMail)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (UpdateAssets, 0), (UpdateHint, 1), (UpdateCash, 2), (UpdateNewMail, 3),
        (ShowMenuButton, 4), (ShowSettingButton, 5))
    QUILL_NESTED_ENUM_VALUES(kBUTTON, (Menu, 0), (Setting, 1))

    static constexpr float kMENU_MOVINGTIME = 2.0f;
    static constexpr engine::Vec3 kMENU_CLOSE_POS { 0, 0, 0 };
    /// The card's slide: its height and a gap, so that it hangs just below the bar when open and
    /// lies behind the bar (and the clip along the bar's lower edge) when closed.
    static constexpr engine::Vec3 kMENU_OPEN_POS { 0, -180, 0 };

    engine::Ref<engine::Label> m_LabelOfHint;
    engine::Ref<engine::Label> m_LabelOfCash;
    /// The menu's card with its entries; shown from the opening until the closing slide ends.
    engine::Ref<engine::Node> m_RootOfDropdownMenu;
    /// A transparent full-screen catcher under the card while the menu is open: a touch outside the
    /// card closes the menu instead of reaching the screen below.
    engine::Ref<engine::Node> m_RootOfOverGround;
    engine::Ref<engine::Node> m_RootOfSettingButton;
    engine::Ref<engine::Node> m_RootOfMenuButton;
    engine::Ref<engine::Node> m_RootOfMailDot;
    engine::Ref<engine::Node> m_RootOfNoticeDot;
    /// The bar itself, kept clear of a screen notch.
    engine::Ref<engine::Node> m_RootOfBar;

    /// The counters without effect, the menu button, the mail dots once the stale mail is cleared.
    void Initialization() override;
    void Notify(const engine::EnumCode& code) override;
    void DisposeObject() override { SLayer::DisposeObject(); }
    /// The back key reaches the bar only while the menu is open: it closes the menu.
    void OnEscapeEvent() override { OnTouchMenu(); }

    /// Both counters, hint first; with `isShowDirection` a changed one shows its "+N".
    void UpdateAssets(bool isShowDirection);
    /// Switches the right-hand button; the settings button (an episode is playing) closes the menu.
    void ShowButton(kBUTTON button);
    /// Both red dots follow whether an unobtained mail is waiting.
    void UpdateMailRedDot();
    bool IsEnableMenu() const { return m_IsOpenMenu; }

    /// Opens the menu, or closes it with its slide back under the bar.
    void OnTouchMenu();
    /// Each of these closes the menu at once (its card would lie over the screen it opens), then
    /// opens its screen.
    void OnTouchHint();
    void OnTouchCash();
    void OnTouchSetting();
    void OnTouchMail();

protected:
    /// Moves the menu panel while a move runs.
    void Update() override;

private:
    /// Sets `label` to the owned quantity of `itemCode`; a change shows its difference when asked.
    void UpdateLabel(engine::Label* label, int32_t itemCode, bool isShowDirection);
    void PlayConfirm();
    /// Starts the menu's slide towards open or closed; the catcher, the back key and the top-layer
    /// check follow at once.
    void MoveMenu(bool open);
    /// Closes an open menu without its slide: the card goes at once.
    void CloseMenuAtOnce();
    /// The catcher, the back key and the top-layer check follow whether the menu is open.
    void ApplyMenuState();

    bool m_IsOpenMenu { false };
    bool m_IsMovingMenu { false };
    bool m_IsFirstMenuFrame { false };
    float m_MenuTime { 0 };
    engine::Vec3 m_MenuGoal {};
};

}
