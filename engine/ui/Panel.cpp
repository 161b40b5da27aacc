#include "engine/ui/Panel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

QUILL_REGISTER_COMPONENT(Panel)

void Panel::MarkChanged()
{
    if (Scene* scene = GetScene())
        scene->MarkRenderDirty();
}

void Panel::SetDepth(int depth)
{
    if (depth != m_Depth) {
        m_Depth = depth;
        MarkChanged();
    }
}

void Panel::SetAlpha(float alpha)
{
    if (alpha != m_Alpha) {
        m_Alpha = alpha;
        MarkChanged();
    }
}

float Panel::FinalAlpha() const
{
    // An alpha of 0.5 under a panel of 0.8 gives 0.4.
    float a = m_Alpha;
    for (Panel* p = ParentPanel(); p; p = p->ParentPanel())
        a *= p->m_Alpha;
    return a;
}

void Panel::SetClipping(bool clipping, Rect rect)
{
    m_Clipping = clipping;
    m_ClipRect = rect;
    MarkChanged();
}

Panel* Panel::ParentPanel() const
{
    // Starting at the parent node keeps this panel out of the result, so the loop in FinalAlpha
    // moves upward and ends.
    Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
    return parent ? parent->GetComponentInParent<Panel>() : nullptr;
}

bool Panel::ScreenClip(const Mat4& worldToScreen, Rect& out) const
{
    bool has = false;
    for (const Panel* p = this; p; p = p->ParentPanel()) {
        if (!p->Clipping())
            continue;
        Rect r = p->ClipRect();
        Mat4 m = worldToScreen * p->GetNode()->WorldMatrix();
        auto at = [&](float x, float y) {
            Vec3 s = m.TransformPoint({ x, y, 0 });
            return Vec2 { s.x, s.y };
        };
        Vec2 corners[4] = { at(r.x, r.y + r.h), at(r.x + r.w, r.y + r.h), at(r.x + r.w, r.y), at(r.x, r.y) };
        Rect screen = Rect::Around(corners);
        out = has ? out.Intersect(screen) : screen;
        has = true;
    }
    return has;
}

}
