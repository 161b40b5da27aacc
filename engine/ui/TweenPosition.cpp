/*
 * Places the node at the point between two local positions that the eased value selects.
 */
#include "engine/ui/TweenPosition.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

QUILL_REGISTER_COMPONENT(TweenPosition)

void TweenPosition::Apply(float eased)
{
    if (Node* node = GetNode())
        node->SetLocalPosition(Vec3::Lerp(m_From, m_To, eased));
}

}
