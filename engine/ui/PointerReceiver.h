#pragma once
// PointerReceiver: what a component implements (beside Component) to hear the pointer through the
// UIEventSystem. Press, release, click and drag-out go to the components on the node of the collider
// that was hit; drags go to the nearest node, from the hit one up, with a receiver that accepts them.
#include "engine/core/Math.h"

namespace engine {

class Camera;

struct PointerEvent {
    Vec2 Position;          ///< screen pixels
    Vec2 Delta;             ///< since the previous frame, screen pixels
    Vec2 PressPosition;     ///< where the pointer went down
    Camera* Through { nullptr };   ///< the camera whose view was hit
};

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;

protected:
    friend class UIEventSystem;

    virtual void OnPointerPress(const PointerEvent&) { }
    /// The pointer went up after pressing this node (wherever it is now).
    virtual void OnPointerRelease(const PointerEvent&) { }
    /// Released on the node it pressed, without having dragged.
    virtual void OnPointerClick(const PointerEvent&) { }
    /// The held pointer left the node it pressed, or began a drag.
    virtual void OnPointerDragOut(const PointerEvent&) { }
    /// This node became (or stopped being) the last one pressed.
    virtual void OnPointerSelect(bool selected) { }

    virtual bool AcceptsDrag() const { return false; }
    virtual void OnDragStart(const PointerEvent&) { }
    virtual void OnDrag(const PointerEvent&) { }
    virtual void OnDragEnd(const PointerEvent&) { }
};

}
