/*
 * On a notched screen, shifts y by the offset: 100 becomes 43 for Top, 157 for Bottom.
 */
#include "shell/NotchManager.h"

namespace game {

engine::Vec3 NotchManager::ApplyNotchArea(engine::Vec3 position, kTYPE type) const
{
    if (!m_IsNotch)
        return position;
    float sign = type == kTYPE::Top ? -1.f : 1.f;
    return { position.x + sign * kNOTCH_OFFSET.x, position.y + sign * kNOTCH_OFFSET.y, position.z };
}

}
