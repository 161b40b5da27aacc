#pragma once
// UIRoot: on the root node of the interface, fits the layout (authored for a reference screen of
// 720 × 1280 units) to the real screen by scaling its node so that the visible height spans the two
// world units a size-1 camera sees. A screen as wide as 9:16 or wider shows the full reference height
// (and more width); a taller screen keeps the reference width and shows more height.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class UIRoot : public Component {
    QUILL_CLASS(UIRoot, Component)
    QUILL_FIELDS(m_ReferenceWidth, m_ReferenceHeight)
public:
    /// Uses this screen size instead of the current renderer's (tests, screens not drawn yet).
    void SetScreenSize(int w, int h);
    void SetReferenceSize(float w, float h);
    /// The visible area in layout units (the reference height or more, and the matching width).
    Vec2 VisibleSize() const { return m_Visible; }
    /// Recomputes the scale now; also done every frame, so a resized screen is followed.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    float m_ReferenceWidth { 720 };
    float m_ReferenceHeight { 1280 };
    int m_ScreenW { 0 };
    int m_ScreenH { 0 };
    Vec2 m_Visible { 720, 1280 };
};

}
