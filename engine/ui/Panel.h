#pragma once
// Panel: groups the widgets below it for drawing: a draw depth (panels are drawn in depth order), an
// alpha multiplied into every widget, and an optional clipping rectangle with soft edges.
#include "engine/core/MathJson.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace engine {

class Panel : public Component, public DrawGroup {
    QUILL_CLASS(Panel, Component)
    QUILL_FIELDS(m_Depth, m_Alpha, m_Clipping, m_ClipRect, m_ClipSoftness)
public:
    int Depth() const override { return m_Depth; }
    void SetDepth(int depth);
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    /// Alpha including the panels above this one.
    float FinalAlpha() const override;
    bool Clipping() const { return m_Clipping; }
    /// Clip rectangle in the panel node's own units (x, y of the bottom-left corner, width, height).
    Rect ClipRect() const { return m_ClipRect; }
    void SetClipping(bool clipping, Rect rect);
    Vec2 ClipSoftness() const { return m_ClipSoftness; }
    /// The next panel above this one, or null.
    Panel* ParentPanel() const;
    /// The screen rectangle this panel and the panels above it clip to; false if none clips. A
    /// rotated panel clips to the upright box around its rectangle: SDL clips to rectangles only.
    bool ScreenClip(const Mat4& worldToScreen, Rect& out) const override;

private:
    void MarkChanged();

    int m_Depth { 0 };
    float m_Alpha { 1 };
    bool m_Clipping { false };
    Rect m_ClipRect;
    Vec2 m_ClipSoftness;
};

}
