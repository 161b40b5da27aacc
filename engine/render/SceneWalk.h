#pragma once
// Walks the components whose hooks are running (enabled, on nodes active in the scene) in hierarchy
// order: a node's own components, then its children's, depth first. The renderer and the UI event
// system both collect what they draw or hit this way, so drawing order and hit order agree.
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

template<class F> void ForEachActiveComponent(Node& node, F&& visit)
{
    for (auto& c : node.Components())
        if (c->IsActiveAndEnabled())
            visit(node, *c);
    for (auto& child : node.Children())
        if (child->ActiveInHierarchy())
            ForEachActiveComponent(*child, visit);
}

template<class F> void ForEachActiveComponent(Scene& scene, F&& visit)
{
    for (auto& root : scene.Root().Children())
        if (root->ActiveInHierarchy())
            ForEachActiveComponent(*root, visit);
}

}
