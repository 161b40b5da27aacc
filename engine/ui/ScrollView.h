#pragma once
// ScrollView: drags its content node vertically or horizontally inside the clipping Panel on the same
// node, keeps moving with momentum after release, and springs back when dragged beyond an end. The
// content's extent is the box around the widgets below it; at rest its top (or left) edge lines up
// with the clip rectangle's. Rows scrolled out of the clip are neither drawn nor hit (UIEventSystem).
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/PointerReceiver.h"
#include <vector>

namespace engine {

QUILL_ENUM(ScrollDirection, Vertical, Horizontal)

class Panel;
class Widget;

class ScrollView : public Component, public PointerReceiver {
    QUILL_CLASS(ScrollView, Component)
    QUILL_FIELDS(m_Content, m_Direction, m_Momentum, m_Deceleration, m_Spring)
public:
    /// The dragged node; the first child when none was set.
    Node* Content() const;
    void SetContent(Node* content) { m_Content = content; }
    ScrollDirection Direction() const { return m_Direction; }
    void SetDirection(ScrollDirection d) { m_Direction = d; }

    /// Box around the content's widgets in the scroll view node's units; empty if none.
    Rect ContentBounds() const;
    /// How far the content must move along the scroll axis (scroll node units) to rest within its
    /// limits; 0 when it is within them.
    float Overshoot() const;
    /// Moves the content along the scroll axis by `delta` scroll node units.
    void Scroll(float delta);
    /// Puts the content back within its limits at once and stops it.
    void Restrict();
    /// Puts the content's top (or left) edge on the clip rectangle's at once and stops it: the list
    /// shown from its first row, whatever its length.
    void ScrollToStart();
    bool IsDragging() const { return m_Dragging; }
    float Velocity() const { return m_Velocity; }

protected:
    bool AcceptsDrag() const override { return true; }
    void OnDragStart(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;
    void OnDragEnd(const PointerEvent&) override;
    void Update() override;

private:
    Panel* ClipPanel() const;
    float Axis(Vec3 v) const { return m_Direction == ScrollDirection::Vertical ? v.y : v.x; }

    Ref<Node> m_Content;
    ScrollDirection m_Direction { ScrollDirection::Vertical };
    bool m_Momentum { true };
    float m_Deceleration { 4 };   ///< momentum lost per second, as a rate (velocity × e^(−rate·t))
    float m_Spring { 12 };        ///< rate at which an overshoot closes after release

    bool m_Dragging { false };
    float m_Velocity { 0 };       ///< scroll node units per second
    mutable std::vector<Widget*> m_WidgetScratch;
};

}
