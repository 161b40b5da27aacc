/*
 * Multiplies a node's authored scale by factors that ScaleOf picks from GameManager's Ratio, so
 * the fit must be computed before Apply runs.
 */
#include "shell/FixedRatio.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"

namespace game {

engine::Vec2 FixedRatio::ScaleOf(kTYPE type, engine::Vec2 ratio)
{
    switch (type) {
    case kTYPE::FitToRatio: return ratio;
    case kTYPE::FitToPortrait: return { ratio.y, ratio.y };
    case kTYPE::FitToHorizontal: return { ratio.x, ratio.x };
    // A ratio of (1.33, 1) gives (1, 1), so a wide screen does not stretch the node; (1, 1.2) is
    // used as it is.
    case kTYPE::FitToTablet: return ratio.x > ratio.y ? engine::Vec2 { ratio.y, ratio.y } : ratio;
    }
    return { 1, 1 };
}

void FixedRatio::Apply()
{
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    engine::Node* node = CacheTransform();
    engine::Vec2 factor = ScaleOf(m_Type, gm->Ratio());
    engine::Vec3 scale = node->LocalScale();
    node->SetLocalScale({ scale.x * factor.x, scale.y * factor.y, scale.z });
}

QUILL_REGISTER_COMPONENT(FixedRatio)

}
