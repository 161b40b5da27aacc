#pragma once
// UIEventSystem: turns the pointer of engine::Input into press / release / click / drag / drag-out
// events on colliders. Put one on the UI camera's node; it runs in the scene's Update. The collider
// hit is the front-most under the pointer: cameras by depth (the last drawn first), then, as drawn,
// the panel depth and widget depth of the collider's node, then hierarchy order. A collider outside
// its panels' clip rectangle is not hit there. A press that moves beyond the drag threshold becomes
// a drag (no click) of the nearest node from the hit one up whose receiver accepts drags.
#include "engine/core/Math.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/scene/Component.h"
#include <vector>

namespace engine {

class BoxCollider;
class Node;

class UIEventSystem : public Component {
    QUILL_CLASS(UIEventSystem, Component)
    QUILL_FIELDS(m_DragThreshold)
public:
    /// The node of the collider under the pointer when it last moved or was pressed.
    static Node* HoveredNode();
    /// The node of the collider the last press hit (null if it hit nothing).
    static Node* LastHit();

    /// The front-most collider's node under a screen point through the scene's cameras, or null.
    Node* Pick(Vec2 screen, Camera** through = nullptr);
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct ColliderEntry {
        BoxCollider* Item;
        int Order;
    };
    enum class Event { Press, Release, Click, DragOut, DragStart, Drag, DragEnd };
    /// Sends an event to the active receivers on a node; returns whether there was one.
    bool Send(Node* node, Event event, const PointerEvent& e);
    void Select(Node* node);
    static Node* DragTargetFrom(Node* node);

    float m_DragThreshold { 10 };   ///< screen pixels
    Ref<Node> m_Pressed;
    Ref<Node> m_DragTarget;
    Ref<Camera> m_PressCamera;
    Vec2 m_PressPosition;
    Vec2 m_LastPosition;
    bool m_Dragging { false };
    bool m_DraggedOut { false };

    std::vector<Camera*> m_Cameras;
    std::vector<ColliderEntry> m_Colliders;
    std::vector<Ref<Component>> m_Targets;
};

}
