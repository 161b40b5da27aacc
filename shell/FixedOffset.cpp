/*
 * Shifts a node by a fraction of m_Offset that Share works out from GameManager's FixPixel. The
 * fit must be known before Start, since FixPixel is read once there and a zero one moves nothing.
 */
#include "shell/FixedOffset.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include <algorithm>

namespace game {

namespace {
// How far FixPixel goes along one axis at the cap: half the growth of the layout.
float ShareOf(float fixPixel, float basic, float max)
{
    float span = (max - basic) * 0.5f;
    // On y the span is (1560 - 1280) / 2 = 140, so a FixPixel of 70 gives 0.5. On x it is 0, and
    // the test avoids dividing by it.
    return span > 0 ? std::clamp(fixPixel / span, 0.f, 1.f) : 0.f;
}
}

engine::Vec2 FixedOffset::Share(engine::Vec2 fixPixel)
{
    return { ShareOf(fixPixel.x, kBASIC_SCREEN_SIZE.x, kMAX_SCREEN_SIZE.x), ShareOf(fixPixel.y, kBASIC_SCREEN_SIZE.y, kMAX_SCREEN_SIZE.y) };
}

void FixedOffset::Apply()
{
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    engine::Vec2 share = Share(gm->FixPixel());
    engine::Node* node = CacheTransform();
    engine::Vec3 p = node->LocalPosition();
    node->SetLocalPosition({ p.x + share.x * m_Offset.x, p.y + share.y * m_Offset.y, p.z });
}

void FixedOffset::Start()
{
    if (m_IsAutomaticStart)
        Apply();
}

QUILL_REGISTER_COMPONENT(FixedOffset)

}
