#pragma once
// Paints one character of the demo cast with Cairo: a soft-shaded half figure (people) or the sitting
// cat, in one outfit, with one expression, one eye frame and one mouth frame. Every picture of a
// character is cut from such paintings, so the parts match the body pixel for pixel.
#include "Looks.h"
#include <cairo.h>

namespace chars {

/// What the painting shows. Mouth 0 is the expression's own mouth; 1-3 are the talking frames
/// (closed, half open, open). Eyes 1-3: open, half, closed.
struct Pose {
    int Outfit { 1 };
    int Expression { 1 };   ///< 1 calm, 2 smile, 3 surprised, 4 sad, 5 flustered
    int Eyes { 1 };
    int Mouth { 0 };
};

/// Paints the figure onto `cr` (sized as the character's layout body) from a transparent start.
void PaintFigure(cairo_t* cr, const Look& look, const Pose& pose);

/// Colour helpers shared with the marks painter.
void SetColor(cairo_t* cr, Hex c, double alpha = 1.0);
Hex Mix(Hex a, Hex b, double t);
/// Fills the current path with `fill` and strokes it with a darker ink outline of `width`.
void FillOutlined(cairo_t* cr, Hex fill, double width = 2.5);

}
