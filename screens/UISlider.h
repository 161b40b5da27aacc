#pragma once
// UISlider: a horizontal slider for the settings' volumes. A press or drag on its node (with a
// BoxCollider beside it) puts the value where the pointer is along m_Width; the fill sprite shows the
// value and the listeners (code, or template bindings "m_OnChange": ["UISetting.OnTouchBGM"]) hear each
// change made by the pointer.
#include "engine/scene/Component.h"
#include "engine/templates/MethodBinding.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Sprite.h"
#include <functional>
#include <vector>

namespace game {

class UISlider : public engine::Component, public engine::PointerReceiver {
    QUILL_CLASS(UISlider, engine::Component)
    QUILL_FIELDS(m_Fill, m_Thumb, m_Width, m_OnChange)
public:
    /// Shows the value by its fill amount; may be absent.
    engine::Ref<engine::Sprite> m_Fill;
    /// Moved along the track to the value; may be absent.
    engine::Ref<engine::Node> m_Thumb;
    /// Length of the track in layout units, centred on the node.
    float m_Width { 400 };
    std::vector<engine::MethodBinding> m_OnChange;

    float Value() const { return m_Value; }
    /// Sets the value (clamped to 0–1) and its look; tells no listener (code sets the value).
    void SetValue(float value);
    /// As a player's move: sets the value, then tells the listeners.
    void ChangeByPlayer(float value);
    void AddChangeListener(std::function<void()> listener) { m_Listeners.push_back(std::move(listener)); }

protected:
    void OnPointerPress(const engine::PointerEvent& event) override { FollowPointer(event); }
    bool AcceptsDrag() const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override { FollowPointer(event); }

private:
    void FollowPointer(const engine::PointerEvent& event);

    float m_Value { 1 };
    std::vector<std::function<void()>> m_Listeners;
};

}
