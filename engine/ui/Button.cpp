#include "engine/ui/Button.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Widget.h"

namespace engine {

QUILL_REGISTER_COMPONENT(Button)

void Button::ClearListeners()
{
    m_ClickListeners.clear();
    m_PressListeners.clear();
    m_ReleaseListeners.clear();
    m_DragOutListeners.clear();
}

void Button::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    if (!interactable)
        SetPressedLook(false);
}

void Button::Call(const std::vector<Listener>& listeners, const std::vector<MethodBinding>& bindings)
{
    // Copies: a listener may add listeners or destroy the button's node while we walk.
    auto calls = listeners;
    auto bound = bindings;
    for (auto& f : calls)
        if (f)
            f();
    for (auto& b : bound)
        b.Invoke();
}

void Button::SetPressedLook(bool pressed)
{
    m_Pressed = pressed;
    Widget* w = GetNode() ? GetNode()->GetComponent<Widget>() : nullptr;
    if (!w || pressed == m_Tinted)
        return;
    if (pressed) {
        m_NormalColor = w->GetColor();
        w->SetColor(m_NormalColor * m_PressedTint);
    } else
        w->SetColor(m_NormalColor);
    m_Tinted = pressed;
}

void Button::OnPointerPress(const PointerEvent&)
{
    if (!m_Interactable)
        return;
    SetPressedLook(true);
    Call(m_PressListeners, m_OnPress);
}

void Button::OnPointerRelease(const PointerEvent&)
{
    if (!m_Interactable)
        return;
    SetPressedLook(false);
    Call(m_ReleaseListeners, m_OnRelease);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (m_Interactable)
        Call(m_ClickListeners, m_OnClick);
}

void Button::OnPointerDragOut(const PointerEvent&)
{
    if (!m_Interactable)
        return;
    SetPressedLook(false);
    Call(m_DragOutListeners, {});
}

}
