#pragma once
// BoxCollider: the rectangle of a node that pointer events hit, in the node's own units. A zero size
// takes the rectangle of the widget on the same node. The hit test goes through the node's full
// transform and the camera, so a rotated or foreshortened button is hit where it is drawn.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public Component {
    QUILL_CLASS(BoxCollider, Component)
    QUILL_FIELDS(m_Size, m_Center)
public:
    Vec2 Size() const { return m_Size; }
    Vec2 Center() const { return m_Center; }
    void SetSize(Vec2 size) { m_Size = size; }
    void SetCenter(Vec2 center) { m_Center = center; }
    /// The box in the node's units: the set size, or the widget's rectangle when the size is zero.
    Rect LocalBox() const;
    /// Screen corners (top-left, top-right, bottom-right, bottom-left of the box).
    void ScreenCorners(const Mat4& worldToScreen, Vec2 out[4]) const;
    /// Whether a screen point lies in the box as drawn through `worldToScreen`.
    bool HitTest(const Mat4& worldToScreen, Vec2 screen) const;

private:
    Vec2 m_Size;
    Vec2 m_Center;
};

/// Whether a point lies inside a convex quad given in order around its edge; a flat quad holds nothing.
bool QuadContains(const Vec2 (&quad)[4], Vec2 point);

}
