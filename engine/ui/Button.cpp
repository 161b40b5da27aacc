/*
 * Turns pointer events into a pressed look and listener calls. Press, release and drag-out update
 * the look first and then call listeners, so a listener already sees the new state; a click only
 * calls listeners.
 */
#include "engine/ui/Button.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Widget.h"

namespace engine {

QUILL_REGISTER_COMPONENT(Button)

void Button::ClearListeners()
{
    // Only listeners added from code go; the template bindings stay.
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

void Button::SetPressedLook(bool pressed)
{
    m_Pressed = pressed;
    Widget* w = GetNode() ? GetNode()->GetComponent<Widget>() : nullptr;
    // m_Tinted guards the saved colour: without it a second press would save the tinted colour as
    // the normal one. m_Pressed is updated even when there is no widget.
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
    CallListeners(m_PressListeners, m_OnPress);
}

void Button::OnPointerRelease(const PointerEvent&)
{
    if (!m_Interactable)
        return;
    SetPressedLook(false);
    CallListeners(m_ReleaseListeners, m_OnRelease);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (m_Interactable)
        CallListeners(m_ClickListeners, m_OnClick);
}

void Button::OnPointerDragOut(const PointerEvent&)
{
    if (!m_Interactable)
        return;
    SetPressedLook(false);
    CallListeners(m_DragOutListeners, {});
}

}
