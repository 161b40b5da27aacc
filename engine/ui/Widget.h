#pragma once
// Widget: base of everything the UI draws (sprites, textures, labels). A rectangle of Width × Height
// units around its node's position, placed by its pivot ((0, 0) bottom-left, (0.5, 0.5) centre,
// (1, 1) top-right; world y points up), with a colour and alpha and a depth among the widgets of its
// panel. Drawing order: panel depth, then widget depth, then hierarchy order.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace engine {

class Panel;

class Widget : public Component, public Drawable {
    QUILL_CLASS(Widget, Component)
    QUILL_FIELDS(m_Color, m_Width, m_Height, m_Pivot, m_Depth)
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float a);
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }
    void SetSize(float width, float height);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    int Depth() const override { return m_Depth; }
    void SetDepth(int depth);

    /// The rectangle in the node's own units (before its transform).
    Rect LocalRect() const;
    /// Corners in world units: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 out[4]) const;
    /// The nearest panel on this node or above; null if none.
    Panel* GetPanel() const;
    /// The panel, as the renderer groups by it.
    const DrawGroup* Group() const override;

    /// Appends this widget's quads. Called only for widgets that are active and enabled.
    void Fill(DrawContext& context) override { }

protected:
    /// Call after changing anything that changes the picture, so the frame is drawn again.
    void MarkChanged();
    /// Appends the quad of `local` (a rectangle in the node's units) showing `source` pixels of
    /// `texture` (empty: all of it; null texture: a solid rectangle), tinted by the colour and panel alpha.
    void AddQuad(DrawContext& context, const Rect& local, SDL_Texture* texture, const Rect& source) const;
    /// The same with the corners already in screen pixels: top-left, top-right, bottom-right,
    /// bottom-left of the picture (DrawQuad's order).
    void AddScreenQuad(DrawContext& context, const Vec2 (&corners)[4], SDL_Texture* texture, const Rect& source) const;
    /// From this node's units to screen pixels through the drawing camera.
    Mat4 LocalToScreen(const DrawContext& context) const;

    Color m_Color;
    float m_Width { 100 };
    float m_Height { 100 };
    Vec2 m_Pivot { 0.5f, 0.5f };
    int m_Depth { 0 };
};

}
