#include "engine/ui/Widget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Panel.h"

namespace engine {

QUILL_REGISTER_COMPONENT(Widget)

void Widget::MarkChanged()
{
    if (Scene* scene = GetScene())
        scene->MarkRenderDirty();
}

void Widget::SetColor(Color c)
{
    if (c == m_Color)
        return;
    m_Color = c;
    MarkChanged();
}

void Widget::SetAlpha(float a)
{
    Color c = m_Color;
    c.a = a;
    SetColor(c);
}

void Widget::SetSize(float width, float height)
{
    if (width == m_Width && height == m_Height)
        return;
    m_Width = width;
    m_Height = height;
    MarkChanged();
}

void Widget::SetPivot(Vec2 pivot)
{
    if (pivot == m_Pivot)
        return;
    m_Pivot = pivot;
    MarkChanged();
}

void Widget::SetDepth(int depth)
{
    if (depth == m_Depth)
        return;
    m_Depth = depth;
    MarkChanged();
}

// The pivot lands on the node's origin: a 100 × 40 widget with pivot (0.5, 0.5) starts at (-50,
// -20).
Rect Widget::LocalRect() const { return { -m_Pivot.x * m_Width, -m_Pivot.y * m_Height, m_Width, m_Height }; }

void Widget::WorldCorners(Vec3 out[4]) const
{
    Rect r = LocalRect();
    const Mat4& m = GetNode()->WorldMatrix();
    out[0] = m.TransformPoint({ r.x, r.y, 0 });
    out[1] = m.TransformPoint({ r.x, r.y + r.h, 0 });
    out[2] = m.TransformPoint({ r.x + r.w, r.y + r.h, 0 });
    out[3] = m.TransformPoint({ r.x + r.w, r.y, 0 });
}

Mat4 Widget::LocalToScreen(const DrawContext& context) const { return context.WorldToScreen() * GetNode()->WorldMatrix(); }

void Widget::AddQuad(DrawContext& context, const Rect& local, SDL_Texture* texture, const Rect& source) const
{
    Mat4 m = LocalToScreen(context);
    auto at = [&](float x, float y) {
        Vec3 p = m.TransformPoint({ x, y, 0 });
        return Vec2 { p.x, p.y };
    };
    // Local y points up, so the picture's top edge is the rectangle's upper side.
    const Vec2 corners[4] = { at(local.x, local.y + local.h), at(local.x + local.w, local.y + local.h), at(local.x + local.w, local.y),
        at(local.x, local.y) };
    AddScreenQuad(context, corners, texture, source);
}

void Widget::AddScreenQuad(DrawContext& context, const Vec2 (&corners)[4], SDL_Texture* texture, const Rect& source) const
{
    DrawQuad q;
    q.Texture = texture;
    q.Source = source;
    for (int i = 0; i < 4; ++i)
        q.Corners[i] = corners[i];
    q.Tint = m_Color;
    q.Tint.a *= context.PanelAlpha();
    context.Add(q);
}

Panel* Widget::GetPanel() const { return GetNode() ? GetNode()->GetComponentInParent<Panel>() : nullptr; }

const DrawGroup* Widget::Group() const { return GetPanel(); }

}
