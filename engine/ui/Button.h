#pragma once
// Button: a pressable node (with a BoxCollider beside it). Tints the widget on its node while pressed
// and calls its listeners: code adds std::function listeners, templates bind component methods by
// name ("m_OnClick": ["UILobby.OnTouchEnterStory"]). A click is a release on the button without a drag.
#include "engine/core/MathJson.h"
#include "engine/scene/Component.h"
#include "engine/templates/MethodBinding.h"
#include "engine/ui/PointerReceiver.h"
#include <functional>
#include <vector>

namespace engine {

class Button : public Component, public PointerReceiver {
    QUILL_CLASS(Button, Component)
    QUILL_FIELDS(m_OnClick, m_OnPress, m_OnRelease, m_PressedTint, m_Interactable)
public:
    using Listener = std::function<void()>;
    void AddClickListener(Listener f) { m_ClickListeners.push_back(std::move(f)); }
    void AddPressListener(Listener f) { m_PressListeners.push_back(std::move(f)); }
    void AddReleaseListener(Listener f) { m_ReleaseListeners.push_back(std::move(f)); }
    void AddDragOutListener(Listener f) { m_DragOutListeners.push_back(std::move(f)); }
    void ClearListeners();

    bool IsPressed() const { return m_Pressed; }
    bool Interactable() const { return m_Interactable; }
    /// A button that is not interactable ignores the pointer (its collider still blocks what is behind).
    void SetInteractable(bool interactable);
    Color PressedTint() const { return m_PressedTint; }
    void SetPressedTint(Color tint) { m_PressedTint = tint; }

protected:
    void OnPointerPress(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerDragOut(const PointerEvent&) override;
    void OnDisable() override { SetPressedLook(false); }

private:
    void SetPressedLook(bool pressed);

    std::vector<MethodBinding> m_OnClick;
    std::vector<MethodBinding> m_OnPress;
    std::vector<MethodBinding> m_OnRelease;
    Color m_PressedTint { 0.78f, 0.78f, 0.78f, 1 };
    bool m_Interactable { true };

    std::vector<Listener> m_ClickListeners, m_PressListeners, m_ReleaseListeners, m_DragOutListeners;
    bool m_Pressed { false };
    bool m_Tinted { false };
    Color m_NormalColor;
};

}
