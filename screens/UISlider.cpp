/*
 * Keeps a value from 0 to 1 and draws it as fill and thumb; SetValue tells nobody, while pointer
 * input goes through ChangeByPlayer, which also calls the listeners.
 */
#include "screens/UISlider.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/UtilManager.h"
#include <algorithm>

namespace game {

void UISlider::SetValue(float value)
{
    m_Value = std::clamp(value, 0.f, 1.f);
    if (engine::Sprite* fill = m_Fill.Get())
        fill->SetFillAmount(m_Value);
    if (engine::Node* thumb = m_Thumb.Get()) {
        engine::Vec3 p = thumb->LocalPosition();
        // Measured from the centre: with width 200, value 0.75 puts the thumb at x = 50.
        p.x = (m_Value - 0.5f) * m_Width;
        thumb->SetLocalPosition(p);
    }
}

void UISlider::ChangeByPlayer(float value)
{
    SetValue(value);
    for (const auto& listener : m_Listeners)
        listener();
    for (const auto& binding : m_OnChange)
        binding.Invoke();
}

void UISlider::FollowPointer(const engine::PointerEvent& event)
{
    std::optional<engine::Vec3> world = UtilManager::ScreenToWorldPoint(event.Position);
    // The width is a divisor below; at width 200, local x 50 gives 0.75.
    if (!world || m_Width <= 0)
        return;
    const engine::Vec3 local = GetNode()->WorldMatrix().InverseAffine().TransformPoint(*world);
    ChangeByPlayer(local.x / m_Width + 0.5f);
}

QUILL_REGISTER_COMPONENT(UISlider)

}
