/*
 * Moves a node from its authored position by GameManager's FixPixel. Apply feeds the current fit
 * to Shifted, which is pure arithmetic, and writes the result back.
 */
#include "shell/FixedPosition.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

engine::Vec3 FixedPosition::Shifted(engine::Vec3 position, kTYPE type, engine::Vec2 fixPixel, GameManager::kORIENTATION orientation)
{
    // Types of the other orientation are ignored: Left does nothing in portrait, nor Top in
    // landscape. With FixPixel.y = 140, a portrait y of 500 becomes 640 for Top and 570 for
    // HalfTop.
    if (orientation == GameManager::kORIENTATION::Portrait) {
        switch (type) {
        case kTYPE::Top: position.y += fixPixel.y; break;
        case kTYPE::Bottom: position.y -= fixPixel.y; break;
        case kTYPE::HalfTop: position.y += fixPixel.y * 0.5f; break;
        case kTYPE::HalfBottom: position.y -= fixPixel.y * 0.5f; break;
        default: break;
        }
    } else if (type == kTYPE::Right) {
        position.x += fixPixel.x;
    } else if (type == kTYPE::Left) {
        position.x -= fixPixel.x;
    }
    return position;
}

void FixedPosition::UpdatePosition(kTYPE type)
{
    // Stored first because Apply takes the type from m_Type.
    m_Type = type;
    ApplyAndRemove();
}

void FixedPosition::Apply()
{
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    engine::Node* node = CacheTransform();
    node->SetLocalPosition(Shifted(node->LocalPosition(), m_Type, gm->FixPixel(), gm->ScreenOrientation()));
}

QUILL_REGISTER_COMPONENT(FixedPosition)

}
