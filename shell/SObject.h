#pragma once
// SObject: base of every component the game attaches to a scene node. Gives the node (which in this
// engine is also the transform) and the three operations every game object answers: release what it
// holds, show, hide.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace game {

class SObject : public engine::Component {
    QUILL_CLASS(SObject, engine::Component)
public:
    /// The node this object lives on; null before it is attached.
    engine::Node* CacheGameObject() const { return GetNode(); }
    /// The node's transform: the node itself in this engine (position, rotation, scale live there).
    engine::Node* CacheTransform() const { return GetNode(); }

    /// Releases what the object holds; pooled objects return themselves to their pool here.
    virtual void DisposeObject() = 0;
    /// Sets the node active.
    virtual void Show();
    /// Sets the node inactive.
    virtual void Hide();
};

}
