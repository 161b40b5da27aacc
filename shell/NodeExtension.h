#pragma once
// Small helpers on scene nodes a screen may or may not have (a template can leave a field unset).
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace game {

/// Sets a node active when it is there; an unset or destroyed node is left alone.
inline void SetActive(const engine::Ref<engine::Node>& node, bool active)
{
    if (engine::Node* n = node.Get())
        n->SetActive(active);
}

}
