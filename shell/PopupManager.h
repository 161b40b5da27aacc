#pragma once
// PopupManager: the standard message popups by text code or text, with one button (confirm) or two
// (cancel left, confirm right). Every Show… returns at once; the answer comes through the callbacks,
// which may be empty (the button then only closes the popup). Popups come from the pool of UIPopUp.
// Interface sounds are played through the installed InterfaceSounds, which the game's assembly hands
// to its sound manager; without one the popups are silent.
#include "engine/core/Enum.h"
#include "shell/PopupText.h"
#include "shell/SingletonObject.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class UIPopUp;

class PopupManager : public SingletonObject<PopupManager> {
public:
    using Callback = std::function<void()>;

    void ShowLocalPopup(int32_t localTextCode, bool isDontEscapeEvent = false, Callback confirm = {});
    void ShowPopup(int32_t bundleTextCode, bool isDontEscapeEvent = false, Callback confirm = {});
    void ShowPopup(std::string_view text, bool isDontEscapeEvent = false, Callback confirm = {});
    void ShowLocalYesNoPopup(int32_t localTextCode, bool isDontEscapeEvent = false, Callback confirm = {}, Callback cancel = {});
    void ShowLocalYesNoPopup(std::string_view text, bool isDontEscapeEvent = false, Callback confirm = {}, Callback cancel = {});
    void ShowYesNoPopup(int32_t bundleTextCode, Callback confirm = {}, Callback cancel = {});
    void ShowYesNoPopup(std::string_view text, Callback confirm = {}, Callback cancel = {});
    /// As ShowYesNoPopup, but `exit` runs only after the popup is back in its pool (it may open another).
    void ShowExitYesNoPopup(int32_t bundleTextCode, Callback exit = {}, Callback cancel = {});

    void SetBtnText(int32_t confirmTextCode, int32_t cancelTextCode);
    int32_t GetBtnConfirmTextCode() const { return m_BtnConfirmTextCode; }
    int32_t GetBtnCancelTextCode() const { return m_BtnCencelTextCode; }
    void SetBtnSFX(std::string confirmSFX, std::string cancelSFX);
    void SetShowSFX(std::string showSFX) { m_ShowSFX = std::move(showSFX); }

    /// Plays an interface effect through the installed InterfaceSounds at volume 1; nothing for an empty
    /// name or while none is installed. Every interface sound of the game goes this way, so a test
    /// records them all in one place.
    static void PlayEffect(const std::string& name);
    /// The same by an enumeration member's name (the game's kSFX).
    template<engine::NamedEnum E> static void PlayEffect(E sfx) { PlayEffect(std::string(engine::EnumName(sfx))); }

    int32_t m_BtnConfirmTextCode { 1000 };
    int32_t m_BtnCencelTextCode { 999 };
    std::string m_BtnConfirmSFX { "CONFIRM" };
    std::string m_BtnCancelSFX { "CANCEL" };
    std::string m_ShowSFX { "TOASTSTING" };

private:
    /// Steps 1-3 of every form: the show sound, a popup from the pool, its message. Null without a pool.
    UIPopUp* Open(const PopupText& message);
    void OneButton(UIPopUp* popup, bool isDontEscapeEvent, Callback confirm);
    void TwoButtons(UIPopUp* popup, bool isDontEscapeEvent, Callback confirm, Callback cancel);
    Callback WithSound(const std::string& sound, Callback action) const;
};

}
