#include "shell/PopupManager.h"
#include "engine/core/Log.h"
#include "shell/Installed.h"
#include "shell/InterfaceSounds.h"
#include "shell/PoolManager.h"
#include "shell/UIPopUp.h"

namespace game {

namespace {
constexpr int kCancelStyle = 0;
constexpr int kConfirmStyle = 1;
}

void PopupManager::PlayEffect(const std::string& name)
{
    InterfaceSounds* sounds = Installed<InterfaceSounds>::Get();
    if (sounds && !name.empty())
        sounds->Play(name, 1.f);
}

void PopupManager::SetBtnText(int32_t confirmTextCode, int32_t cancelTextCode)
{
    m_BtnConfirmTextCode = confirmTextCode;
    m_BtnCencelTextCode = cancelTextCode;
}

void PopupManager::SetBtnSFX(std::string confirmSFX, std::string cancelSFX)
{
    m_BtnConfirmSFX = std::move(confirmSFX);
    m_BtnCancelSFX = std::move(cancelSFX);
}

// The returned callback holds its own copy of the sound name, so a later SetBtnSFX does not change
// popups already open. PlayEffect is static, so nothing in the callback refers back to this
// manager.
PopupManager::Callback PopupManager::WithSound(const std::string& sound, Callback action) const
{
    return [sound, action = std::move(action)] {
        PlayEffect(sound);
        if (action)
            action();
    };
}

UIPopUp* PopupManager::Open(const PopupText& message)
{
    PlayEffect(m_ShowSFX);
    auto* pool = PoolManager::Instance();
    auto* popup = pool ? pool->Pop<UIPopUp>() : nullptr;
    if (!popup) {
        engine::Log::Error("PopupManager::Open - no UIPopUp in the pool (the start-up creates the pool from the popup template)");
        return nullptr;
    }
    popup->MainText(message);
    return popup;
}

void PopupManager::OneButton(UIPopUp* popup, bool isDontEscapeEvent, Callback confirm)
{
    if (!popup)
        return;
    Callback action = WithSound(m_BtnConfirmSFX, std::move(confirm));
    popup->ButtonSetting(UIPopUp::kBUTTON_PLACE::One, PopupText::Local(m_BtnConfirmTextCode), kConfirmStyle, action);
    popup->DontEscapeEvent(isDontEscapeEvent);
    popup->EscapeEventSetting(std::move(action));
    popup->Show();
}

void PopupManager::TwoButtons(UIPopUp* popup, bool isDontEscapeEvent, Callback confirm, Callback cancel)
{
    if (!popup)
        return;
    Callback cancelAction = WithSound(m_BtnCancelSFX, std::move(cancel));
    popup->ButtonSetting(UIPopUp::kBUTTON_PLACE::Left, PopupText::Local(m_BtnCencelTextCode), kCancelStyle, cancelAction);
    popup->ButtonSetting(UIPopUp::kBUTTON_PLACE::Right, PopupText::Local(m_BtnConfirmTextCode), kConfirmStyle, WithSound(m_BtnConfirmSFX, std::move(confirm)));
    popup->DontEscapeEvent(isDontEscapeEvent);
    popup->EscapeEventSetting(std::move(cancelAction));
    popup->Show();
}

void PopupManager::ShowLocalPopup(int32_t localTextCode, bool isDontEscapeEvent, Callback confirm)
{
    OneButton(Open(PopupText::Local(localTextCode)), isDontEscapeEvent, std::move(confirm));
}

void PopupManager::ShowPopup(int32_t bundleTextCode, bool isDontEscapeEvent, Callback confirm)
{
    OneButton(Open(PopupText::Bundle(bundleTextCode)), isDontEscapeEvent, std::move(confirm));
}

void PopupManager::ShowPopup(std::string_view text, bool isDontEscapeEvent, Callback confirm)
{
    OneButton(Open(PopupText::Given(text)), isDontEscapeEvent, std::move(confirm));
}

void PopupManager::ShowLocalYesNoPopup(int32_t localTextCode, bool isDontEscapeEvent, Callback confirm, Callback cancel)
{
    TwoButtons(Open(PopupText::Local(localTextCode)), isDontEscapeEvent, std::move(confirm), std::move(cancel));
}

void PopupManager::ShowLocalYesNoPopup(std::string_view text, bool isDontEscapeEvent, Callback confirm, Callback cancel)
{
    TwoButtons(Open(PopupText::Given(text)), isDontEscapeEvent, std::move(confirm), std::move(cancel));
}

void PopupManager::ShowYesNoPopup(int32_t bundleTextCode, Callback confirm, Callback cancel)
{
    TwoButtons(Open(PopupText::Bundle(bundleTextCode)), false, std::move(confirm), std::move(cancel));
}

void PopupManager::ShowYesNoPopup(std::string_view text, Callback confirm, Callback cancel)
{
    TwoButtons(Open(PopupText::Given(text)), false, std::move(confirm), std::move(cancel));
}

void PopupManager::ShowExitYesNoPopup(int32_t bundleTextCode, Callback exit, Callback cancel)
{
    UIPopUp* popup = Open(PopupText::Bundle(bundleTextCode));
    if (!popup)
        return;
    Callback cancelAction = WithSound(m_BtnCancelSFX, std::move(cancel));
    popup->ButtonSetting(UIPopUp::kBUTTON_PLACE::Left, PopupText::Local(m_BtnCencelTextCode), kCancelStyle, cancelAction);
    // No sound: the exit may end the game or open another popup, which plays its own.
    engine::Ref<UIPopUp> target(popup);
    popup->ButtonSetting(UIPopUp::kBUTTON_PLACE::Right, PopupText::Local(m_BtnConfirmTextCode), kConfirmStyle, [target, exit = std::move(exit)] {
        if (target)
            target->ExitEventSetting(exit);
    });
    popup->DontEscapeEvent(false);
    popup->EscapeEventSetting(std::move(cancelAction));
    popup->Show();
}

}
