#include "engine/ui/ScrollView.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include <algorithm>

namespace engine {

QUILL_REGISTER_COMPONENT(ScrollView)

namespace {
// An overshoot this small is closed in one step, because the exponential approach in Update only
// creeps nearer to the limit.
constexpr float kRestEpsilon = 0.01f;
constexpr float kStopSpeed = 1.f;
}

Node* ScrollView::Content() const
{
    if (Node* n = m_Content.Get())
        return n;
    return GetNode() ? GetNode()->Child(0) : nullptr;
}

Panel* ScrollView::ClipPanel() const { return GetNode() ? GetNode()->GetComponent<Panel>() : nullptr; }

Rect ScrollView::ContentBounds() const
{
    Node* content = Content();
    if (!content)
        return {};
    // A member, so that its storage is reused by the calls Update makes frame after frame.
    std::vector<Widget*>& widgets = m_WidgetScratch;
    widgets.clear();
    content->GetComponentsInChildren<Widget>(widgets);
    Mat4 toLocal = GetNode()->WorldMatrix().InverseAffine();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Widget* w : widgets) {
        Vec3 corners[4];
        w->WorldCorners(corners);
        for (auto& c : corners) {
            Vec3 p = toLocal.TransformPoint(c);
            // The first corner sets all four bounds; starting from 0 would stretch the box to the
            // node's origin.
            x0 = any ? std::min(x0, p.x) : p.x;
            x1 = any ? std::max(x1, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    return any ? Rect { x0, y0, x1 - x0, y1 - y0 } : Rect {};
}

float ScrollView::Overshoot() const
{
    Panel* panel = ClipPanel();
    if (!panel || !panel->Clipping())
        return 0;
    Rect b = ContentBounds(), c = panel->ClipRect();
    if (b.IsEmpty())
        return 0;
    if (m_Direction == ScrollDirection::Vertical) {
        float top = b.y + b.h, clipTop = c.y + c.h;
        // Content that fits, or whose top has sunk below the clip's top, is lined up at the top:
        // content from -150 to 80 in a clip from 0 to 100 gives +20.
        if (b.h <= c.h || top < clipTop)
            return clipTop - top;
        // The bottom edge has risen into view: content from 30 to 230 in a clip from 0 to 100
        // gives -30.
        if (b.y > c.y)
            return c.y - b.y;
        return 0;
    }
    float right = b.x + b.w, clipRight = c.x + c.w;
    if (b.w <= c.w || b.x > c.x)
        return c.x - b.x;
    if (right < clipRight)
        return clipRight - right;
    return 0;
}

void ScrollView::Scroll(float delta)
{
    Node* content = Content();
    if (!content || delta == 0)
        return;
    // The delta is along the scroll node's axis; the content moves in its parent's units.
    Vec3 axis = m_Direction == ScrollDirection::Vertical ? Vec3 { 0, delta, 0 } : Vec3 { delta, 0, 0 };
    Vec3 world = GetNode()->WorldMatrix().TransformVector(axis);
    Vec3 local = content->Parent() ? content->Parent()->WorldMatrix().InverseAffine().TransformVector(world) : world;
    content->SetLocalPosition(content->LocalPosition() + local);
}

void ScrollView::Restrict()
{
    Scroll(Overshoot());
    m_Velocity = 0;
}

void ScrollView::ScrollToStart()
{
    Panel* panel = ClipPanel();
    Rect b = ContentBounds();
    if (panel && panel->Clipping() && !b.IsEmpty()) {
        Rect c = panel->ClipRect();
        Scroll(m_Direction == ScrollDirection::Vertical ? c.y + c.h - (b.y + b.h) : c.x - b.x);
    }
    m_Velocity = 0;
}

void ScrollView::OnDragStart(const PointerEvent&)
{
    m_Dragging = true;
    m_Velocity = 0;
}

void ScrollView::OnDrag(const PointerEvent& e)
{
    if (!e.Through)
        return;
    Mat4 toLocal = GetNode()->WorldMatrix().InverseAffine();
    Vec3 now = toLocal.TransformPoint(e.Through->ScreenToWorld(e.Position));
    // Both ends of the pointer's move are converted, so the difference comes out in scroll node
    // units whatever the camera's zoom or the node's scale.
    Vec3 before = toLocal.TransformPoint(e.Through->ScreenToWorld(e.Position - e.Delta));
    float delta = Axis(now - before);
    // Beyond an end the content follows the finger at half the pace, as if held by a spring.
    if (Overshoot() != 0)
        delta *= 0.5f;
    Scroll(delta);
    float dt = Time::UnscaledDeltaTime();
    // Averaging with the previous value keeps one uneven frame from setting the release speed:
    // from rest, a steady 400 units per second gives 200, then 300.
    if (dt > 0)
        m_Velocity = m_Velocity * 0.5f + (delta / dt) * 0.5f;
}

void ScrollView::OnDragEnd(const PointerEvent&)
{
    m_Dragging = false;
    if (!m_Momentum)
        m_Velocity = 0;
}

void ScrollView::Update()
{
    if (m_Dragging)
        return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0)
        return;
    if (m_Velocity != 0) {
        Scroll(m_Velocity * dt);
        // Past an end the spring takes over at once, so momentum cannot carry the content away.
        float rate = Overshoot() != 0 ? m_Deceleration * 4 : m_Deceleration;
        m_Velocity *= std::exp(-rate * dt);
        if (std::fabs(m_Velocity) < kStopSpeed)
            m_Velocity = 0;
    }
    float over = Overshoot();
    // With a spring of 12 and a frame of 1/60 s, 1 - e^(-0.2) closes about 18% of the gap. The
    // factor stays below 1, so a long frame cannot throw the content past its limit.
    if (std::fabs(over) > kRestEpsilon)
        Scroll(over * (1 - std::exp(-m_Spring * dt)));
    else if (over != 0)
        Scroll(over);
}

}
