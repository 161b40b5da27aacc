#pragma once
// What the renderer draws, as the renderer sees it: a Drawable fills quads into the frame's draw list,
// ordered by the depth of its DrawGroup, then its own depth, then hierarchy order; a DrawGroup lends
// the drawables below it an alpha and a screen clip. The UI's widgets and panels implement them, so the
// renderer knows nothing of the UI. Components implement them beside Component; the renderer finds
// them among a scene's running components.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class DrawGroup {
public:
    /// Groups are drawn in depth order.
    virtual int Depth() const = 0;
    /// Alpha multiplied into every drawable of the group, the enclosing groups' included.
    virtual float FinalAlpha() const = 0;
    /// The screen rectangle the group (and the groups above it) clips its drawables to; false if none clips.
    virtual bool ScreenClip(const Mat4& worldToScreen, Rect& out) const = 0;

protected:
    ~DrawGroup() = default;
};

class Drawable {
public:
    /// Order among the drawables of its group.
    virtual int Depth() const = 0;
    /// The nearest group enclosing it; null if none.
    virtual const DrawGroup* Group() const = 0;
    /// Appends its quads. Called only for drawables that are active and enabled.
    virtual void Fill(DrawContext& context) = 0;

protected:
    ~Drawable() = default;
};

}
