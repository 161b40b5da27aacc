#include "engine/ui/UIEventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneWalk.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include <tuple>

namespace engine {

QUILL_REGISTER_COMPONENT(UIEventSystem)

namespace {
Ref<Node> s_Hovered;
Ref<Node> s_LastHit;
Ref<Node> s_Selected;
}

Node* UIEventSystem::HoveredNode() { return s_Hovered.Get(); }

Node* UIEventSystem::LastHit() { return s_LastHit.Get(); }

Node* UIEventSystem::Pick(Vec2 screen, Camera** through)
{
    Scene* scene = GetScene();
    if (!scene)
        return nullptr;
    m_Cameras.clear();
    m_Colliders.clear();
    ForEachActiveComponent(*scene, [&](Node&, Component& c) {
        if (auto* cam = dynamic_cast<Camera*>(&c))
            m_Cameras.push_back(cam);
        else if (auto* box = dynamic_cast<BoxCollider*>(&c))
            m_Colliders.push_back({ box, int(m_Colliders.size()) });
    });
    Vec2 size = Renderer::CurrentScreenSize();
    // The camera drawn last is in front: look through the deepest first.
    for (size_t i = 1; i < m_Cameras.size(); ++i)
        for (size_t j = i; j > 0 && m_Cameras[j - 1]->Depth() < m_Cameras[j]->Depth(); --j)
            std::swap(m_Cameras[j - 1], m_Cameras[j]);
    for (Camera* cam : m_Cameras) {
        Mat4 worldToScreen = cam->WorldToScreen(int(size.x), int(size.y));
        BoxCollider* best = nullptr;
        std::tuple<int, int, int> bestKey;
        for (auto& e : m_Colliders) {
            Node* node = e.Item->GetNode();
            if (!cam->SeesLayer(node->Layer()) || !e.Item->HitTest(worldToScreen, screen))
                continue;
            Panel* panel = node->GetComponentInParent<Panel>();
            Rect clip;
            if (panel && panel->ScreenClip(worldToScreen, clip) && !clip.Contains(screen))
                continue;
            Widget* widget = node->GetComponent<Widget>();
            std::tuple<int, int, int> key { panel ? panel->Depth() : 0, widget ? widget->Depth() : 0, e.Order };
            if (!best || key > bestKey) {
                best = e.Item;
                bestKey = key;
            }
        }
        if (best) {
            if (through)
                *through = cam;
            return best->GetNode();
        }
    }
    return nullptr;
}

bool UIEventSystem::Send(Node* node, Event event, const PointerEvent& e)
{
    if (!node)
        return false;
    // Gather first: a handler may add or remove components on the node.
    m_Targets.clear();
    for (auto& c : node->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<PointerReceiver*>(c.get()))
            m_Targets.push_back(c.get());
    bool any = false;
    for (size_t i = 0; i < m_Targets.size(); ++i) {
        // An earlier handler may have destroyed this component, so it is checked again just before
        // its call.
        Component* c = m_Targets[i].Get();
        auto* r = c ? dynamic_cast<PointerReceiver*>(c) : nullptr;
        if (!r)
            continue;
        any = true;
        switch (event) {
        case Event::Press: r->OnPointerPress(e); break;
        case Event::Release: r->OnPointerRelease(e); break;
        case Event::Click: r->OnPointerClick(e); break;
        case Event::DragOut: r->OnPointerDragOut(e); break;
        case Event::DragStart: r->OnDragStart(e); break;
        case Event::Drag: r->OnDrag(e); break;
        case Event::DragEnd: r->OnDragEnd(e); break;
        }
    }
    return any;
}

Node* UIEventSystem::DragTargetFrom(Node* node)
{
    // Climbing from the pressed node lets a drag that begins on a list row reach the scroll view
    // above it.
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && c->IsActiveAndEnabled() && r->AcceptsDrag())
                return n;
    return nullptr;
}

void UIEventSystem::Select(Node* node)
{
    Node* previous = s_Selected.Get();
    if (previous == node)
        return;
    // Stored before the handlers run, so one that selects the same node again returns early
    // instead of notifying twice.
    s_Selected = node;
    auto notify = [](Node* n, bool selected) {
        if (!n)
            return;
        for (auto& c : n->Components())
            if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && c->IsActiveAndEnabled())
                r->OnPointerSelect(selected);
    };
    notify(previous, false);
    notify(node, true);
}

void UIEventSystem::Update()
{
    bool down = Input::PointerDown(), held = Input::PointerHeld(), up = Input::PointerUp();
    // Spares idle frames the walk over the scene in Pick; the hovered node then stays as last
    // found.
    if (!down && !held && !up && !Input::AnyActivity())
        return;
    Vec2 pos = Input::PointerPosition();
    Camera* through = nullptr;
    Node* hovered = Pick(pos, &through);
    s_Hovered = hovered;

    // A press on empty space stores null, which clears the selection and leaves the rest of the
    // gesture without a receiver.
    if (down) {
        m_Pressed = hovered;
        m_PressCamera = through;
        m_PressPosition = m_LastPosition = pos;
        m_Dragging = m_DraggedOut = false;
        m_DragTarget = nullptr;
        s_LastHit = hovered;
        Select(hovered);
        Send(hovered, Event::Press, { pos, {}, pos, through });
    }
    PointerEvent e { pos, pos - m_LastPosition, m_PressPosition, m_PressCamera.Get() };
    // Read back after Press was sent, because its handler may have destroyed the node.
    Node* pressed = m_Pressed.Get();
    if ((held || up) && pressed) {
        Vec2 moved = pos - m_PressPosition;
        // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 9) gives 117
        // > 100 and starts a drag.
        if (!m_Dragging && moved.x * moved.x + moved.y * moved.y > m_DragThreshold * m_DragThreshold) {
            m_Dragging = true;
            m_DragTarget = DragTargetFrom(pressed);
            if (!m_DraggedOut) {
                m_DraggedOut = true;
                Send(pressed, Event::DragOut, e);
            }
            Send(m_DragTarget.Get(), Event::DragStart, e);
        }
        // The frame that starts a drag sends its own delta here as well; movement in earlier
        // frames, below the threshold, is not made up.
        if (m_Dragging && (e.Delta.x != 0 || e.Delta.y != 0))
            Send(m_DragTarget.Get(), Event::Drag, e);
        // Covers a pointer that slips off a small node without moving far enough to drag. The flag
        // limits DragOut to one per press.
        if (!m_DraggedOut && hovered != pressed) {
            m_DraggedOut = true;
            Send(pressed, Event::DragOut, e);
        }
    }
    if (up && pressed) {
        Send(pressed, Event::Release, e);
        // A pointer that left the node and came back still clicks, as long as it never went past
        // the drag threshold.
        if (!m_Dragging && hovered == pressed)
            Send(pressed, Event::Click, e);
        if (m_Dragging)
            Send(m_DragTarget.Get(), Event::DragEnd, e);
    }
    // Outside the check on the pressed node, so the gesture is also cleared when that node was
    // destroyed during the press.
    if (up) {
        m_Pressed = nullptr;
        m_DragTarget = nullptr;
        m_Dragging = false;
    }
    m_LastPosition = pos;
}

void UIEventSystem::OnDisable()
{
    // A gesture cut off half way must not leave a scroll view dragging or a button pressed.
    PointerEvent e { m_LastPosition, {}, m_PressPosition, m_PressCamera.Get() };
    if (m_Dragging)
        Send(m_DragTarget.Get(), Event::DragEnd, e);
    // Release goes out without a Click, so a gesture cut off this way does not count as a click.
    if (Node* pressed = m_Pressed.Get())
        Send(pressed, Event::Release, e);
    m_Pressed = nullptr;
    m_DragTarget = nullptr;
    m_Dragging = false;
}

}
