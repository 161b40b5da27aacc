#pragma once
// Walks the components whose hooks are running (enabled, on nodes active in the scene) in hierarchy
// order: a node's own components, then its children's, depth first. The renderer and the UI event
// system both collect what they draw or hit this way, so drawing order and hit order agree.
// What was destroyed in this frame (removed only at its end) is no longer drawn or hit: a screen
// closed and a new one opened before the frame ends shows the new one alone.
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

template<class F> void ForEachActiveComponent(Node& node, F&& visit)
{
    for (auto& c : node.Components())
        if (c->IsActiveAndEnabled() && !c->IsDestroying())
            visit(node, *c);
    for (auto& child : node.Children())
        if (child->ActiveInHierarchy() && !child->IsDestroying())
            ForEachActiveComponent(*child, visit);
}

template<class F> void ForEachActiveComponent(Scene& scene, F&& visit)
{
    for (auto& root : scene.Root().Children())
        if (root->ActiveInHierarchy() && !root->IsDestroying())
            ForEachActiveComponent(*root, visit);
}

}
