/*
 * Computes a node's clickable rectangle, projects its four corners to the screen and tests a point
 * against the resulting quad. The test happens in screen space, so the transform never has to be
 * inverted.
 */
#include "engine/ui/BoxCollider.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Widget.h"

namespace engine {

QUILL_REGISTER_COMPONENT(BoxCollider)

Rect BoxCollider::LocalBox() const
{
    // Both sizes must be zero to borrow the widget's rectangle. Otherwise the box is centred: size
    // 100 x 40 at centre (10, 0) gives x -40, y -20.
    if (m_Size.x == 0 && m_Size.y == 0)
        if (Widget* w = GetNode() ? GetNode()->GetComponent<Widget>() : nullptr)
            return w->LocalRect();
    return { m_Center.x - m_Size.x * 0.5f, m_Center.y - m_Size.y * 0.5f, m_Size.x, m_Size.y };
}

void BoxCollider::ScreenCorners(const Mat4& worldToScreen, Vec2 out[4]) const
{
    Rect r = LocalBox();
    Mat4 m = worldToScreen * GetNode()->WorldMatrix();
    auto at = [&](float x, float y) {
        Vec3 p = m.TransformPoint({ x, y, 0 });
        return Vec2 { p.x, p.y };
    };
    // Node y points up, so the top edge is r.y + r.h.
    out[0] = at(r.x, r.y + r.h);
    out[1] = at(r.x + r.w, r.y + r.h);
    out[2] = at(r.x + r.w, r.y);
    out[3] = at(r.x, r.y);
}

bool BoxCollider::HitTest(const Mat4& worldToScreen, Vec2 screen) const
{
    Vec2 corners[4];
    ScreenCorners(worldToScreen, corners);
    return QuadContains(corners, screen);
}

bool QuadContains(const Vec2 (&q)[4], Vec2 p)
{
    // Inside a convex polygon: the point is on the same side of every edge.
    float area = 0;
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive = positive || cross > 0;
        negative = negative || cross < 0;
    }
    // This sum is twice the signed area. In a collapsed quad every cross product can be zero,
    // which the sign test would accept as inside.
    if (std::fabs(area) < 1e-3f)
        return false;
    // Either winding works, and a point on an edge counts as inside. For the square (0,0) to
    // (10,10), point (15,5) gives +50 and -50, so it is outside.
    return !(positive && negative);
}

}
