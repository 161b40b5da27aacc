#pragma once
// UIPopUp: the pooled message popup with one or two buttons. While it shows it is in the shell's
// back-key queue (GameManager::AddPopup); it leaves the queue and goes back to its pool in
// DisposeObject, whoever closes it (a button, the back key, its owner). Screens that need other labels
// take one from the pool and set it up themselves; PopupManager covers the usual forms.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Label.h"
#include "shell/PopupText.h"
#include "shell/SLayer.h"
#include "shell/UIPopUpButton.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UIPopUp : public SLayer {
    QUILL_CLASS(UIPopUp, SLayer)
    QUILL_FIELDS(m_ButtonPrefab, m_ButtonParent, m_LabelText, m_OneButtonPos, m_TwoButtonPos, m_IsOneButtonEdit, m_IsTwoButtonEdit)
public:
    using Callback = std::function<void()>;

    /// Template of the buttons; used to make the button pool when there is none yet.
    std::string m_ButtonPrefab;
    /// Where buttons are placed; the popup itself when unset.
    engine::Ref<engine::Node> m_ButtonParent;
    engine::Ref<engine::Label> m_LabelText;
    engine::Vec3 m_OneButtonPos { 0, -140, 0 };
    /// [0] the left button, [1] the right one.
    std::vector<engine::Vec3> m_TwoButtonPos { engine::Vec3 { -135, -140, 0 }, engine::Vec3 { 135, -140, 0 } };
    std::vector<engine::Ref<UIPopUpButton>> m_ButtonList;
    bool m_IsOneButtonEdit { false };
    bool m_IsTwoButtonEdit { false };
    /// The back key does nothing while set.
    bool m_IsDontEscapeEvent { false };
    /// Whether m_ExitCallback runs once the popup is back in its pool.
    bool m_IsExitEvent { false };
    Callback m_ExitCallback;
    Callback m_DisposeCallback;
    Callback m_EscapeCallback;

    /// Where a button goes: the middle of a one-button popup, or the left or right of a two-button one.
    enum class kBUTTON_PLACE { One, Left, Right };

    /// Sets the message.
    void MainText(const PopupText& text);
    /// Adds a button at its place (`m_OneButtonPos`, `m_TwoButtonPos[0]` or `[1]`) in style
    /// `spriteIndex` (0 cancel, 1 confirm); pressing it runs `callback`, then closes the popup.
    void ButtonSetting(kBUTTON_PLACE place, const PopupText& label, int spriteIndex, Callback callback);

    // ---- what happens on close ------------------------------------------------------------------
    void EscapeEventSetting(Callback callback) { m_EscapeCallback = std::move(callback); }
    void DisposeEventSetting(Callback callback) { m_DisposeCallback = std::move(callback); }
    /// Also sets m_IsExitEvent.
    void ExitEventSetting(Callback callback);
    void DontEscapeEvent(bool value) { m_IsDontEscapeEvent = value; }

    /// Joins the back-key queue, sets up the layer flags and depth, activates.
    void Show() override;
    /// Unless m_IsDontEscapeEvent: the escape callback once, then DisposeObject.
    void OnEscapeEvent() override;
    /// Leaves the queue, disposes the buttons, goes back to the pool, then runs the exit callback.
    void DisposeObject() override;

private:
    engine::Vec3 ButtonPos(kBUTTON_PLACE place) const;
};

}
