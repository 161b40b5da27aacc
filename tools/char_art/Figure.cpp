/*
 * Draws a person or a cat as cairo vector art in fixed pixel coordinates, painting back to front
 * so that each later shape covers the earlier ones. PaintFigure saves the context, takes the
 * layout for the look's code and hands over to one of two painters, which share helpers for eyes,
 * brows, mouths and cheeks. Path helpers add shapes to the context's current path, and fill or
 * stroke helpers then consume it, so a path left behind would leak into the next shape. Poses
 * arrive as small numbers for outfit, expression, eyes and mouth. People are centred on x = 270,
 * the cat's head and body on x = 240.
 */
#include "Figure.h"
#include <cmath>
#include <initializer_list>
#include <vector>

namespace chars {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Hex kMouthLine = 0x9A4A48;
constexpr Hex kMouthInside = 0x7E2E36;
constexpr Hex kTongue = 0xE8878F;
constexpr Hex kBlush = 0xF48C9A;

// Colours are packed as 0xRRGGBB, and cairo wants channels from 0 to 1: for 0xF48C9A the red byte
// is 0xF4 = 244, giving about 0.957.
double Red(Hex c) { return double((c >> 16) & 0xFF) / 255.0; }
double Green(Hex c) { return double((c >> 8) & 0xFF) / 255.0; }
double Blue(Hex c) { return double(c & 0xFF) / 255.0; }

// `at` runs from 0 at the gradient's start to 1 at its end. Beyond the ends cairo repeats the
// nearest stop for linear and radial gradients, so a last stop with alpha 0 leaves the rest of a
// larger shape untouched.
void AddStop(cairo_pattern_t* p, double at, Hex c, double alpha = 1.0)
{
    cairo_pattern_add_color_stop_rgba(p, at, Red(c), Green(c), Blue(c), alpha);
}

/// Fills the current path with a gradient from `from` to `to` along the line (x0, y0) - (x1, y1).
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Hex from, Hex to, bool keepPath = true)
{
    // The gradient line is in absolute coordinates, not relative to the shape, so callers pass the
    // shape's own extent. By default the path survives the fill, because an outline stroke usually
    // follows.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(p, 0, from);
    AddStop(p, 1, to);
    cairo_set_source(cr, p);
    keepPath ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so this drops just the local one and
    // the pattern is not leaked.
    cairo_pattern_destroy(p);
}

/// The ink outline of a surface: its own colour darkened towards ink, so outlines stay thin and soft.
void StrokeOutline(cairo_t* cr, Hex fill, double width)
{
    // This replaces the current source, so a gradient has to be filled before its shape is
    // outlined.
    SetColor(cr, Mix(fill, kInk, 0.62));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking consumes the path; a shape that also needs a fill must be filled first with a
    // preserving call.
    cairo_stroke(cr);
}

/// Fills the current path with `pattern` (which it releases), outlines it in ink after `outline`, and
/// clears the path.
void FillShaded(cairo_t* cr, cairo_pattern_t* pattern, Hex outline, double width = 2.5)
{
    // The pattern belongs to this function from here on. The caller must not use or destroy it
    // after the call.
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
    StrokeOutline(cr, outline, width);
    cairo_new_path(cr);
}

// Adds an ellipse to the current path without painting it. A unit circle is traced under a scaled
// matrix, and the matrix is restored before anyone strokes, so the outline keeps an even width.
// The path itself is not part of cairo's saved state and survives the restore. Both radii must be
// non-zero, since a zero scale puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new subpath cairo_arc would draw a straight line from the current point to the
    // start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Strokes at once and together with whatever is already in the path, so the path should be empty
// beforehand. The round cap, width and colour stay set on the context afterwards.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Hex c, double width, double alpha = 1.0)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

struct Point {
    double x, y;
};

/// A closed polygon through the points.
void Polygon(cairo_t* cr, std::initializer_list<Point> points)
{
    // With no current point the first line_to acts as a move_to, so the polygon starts at its
    // first point.
    for (const Point& p : points)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

/// A closed polygon on one side of the body: x is the distance from the middle, `side` -1 or 1.
void SidePolygon(cairo_t* cr, double side, std::initializer_list<Point> points)
{
    // Side 1 turns a distance of 40 into x = 310 and side -1 into x = 230, so one list of points
    // serves both halves of a garment.
    for (const Point& p : points)
        cairo_line_to(cr, 270 + side * p.x, p.y);
    cairo_close_path(cr);
}

/// A drop of sweat or a tear: round at the bottom, pointed at the top.
void Drop(cairo_t* cr, double x, double y, double size, Hex c)
{
    // The path starts at the tip and runs down the right side. For size 6 the tip lies 9.6 above y
    // and the bottom 8.1 below it (0.35 * 6 + 6).
    cairo_move_to(cr, x, y - size * 1.6);
    cairo_curve_to(cr, x + size * 0.4, y - size * 0.6, x + size, y - size * 0.1, x + size, y + size * 0.35);
    // y grows downwards, so the angles from 0 to pi pass through the bottom of the circle.
    cairo_arc(cr, x, y + size * 0.35, size, 0, kPi);
    cairo_curve_to(cr, x - size, y - size * 0.1, x - size * 0.4, y - size * 0.6, x, y - size * 1.6);
    cairo_close_path(cr);
    FillOutlined(cr, c, 1.5);
    // A small pale ellipse at the upper left makes the drop look wet. FillOutlined has emptied the
    // path, so this fill touches nothing else.
    Ellipse(cr, x - size * 0.35, y + size * 0.1, size * 0.25, size * 0.35);
    SetColor(cr, 0xFFFFFF, 0.8);
    cairo_fill(cr);
}

// Paints a soft oval that fades to nothing at its rim, with three slanted strokes on top when
// `hatch` is set. `rx` must not be zero, because the squash divides by it.
void Blush(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha, bool hatch)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, rx);
    AddStop(p, 0, kBlush, alpha);
    AddStop(p, 1, kBlush, 0);
    cairo_save(cr);
    // Moving to the centre, scaling and moving back squashes about the centre itself, so the oval
    // stays where it was asked for. With rx 22 and ry 9 the vertical scale is about 0.41.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_translate(cr, -cx, -cy);
    // Cairo fixes a pattern to the matrix in force when it becomes the source. Setting it after
    // the scale squashes the gradient along with the circle, so the fade reaches zero right at the
    // oval's edge.
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, rx, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
    if (hatch)
        for (int k = -1; k <= 1; ++k)
            Line(cr, cx + k * 9 - 3, cy + 4, cx + k * 9 + 3, cy - 4, 0xE0607A, 1.8, 0.8);
}

// ---- eyes, brows and mouths ------------------------------------------------------------------------

/// One eye of a person, drawn for the right eye (outer corner at +x) and mirrored for the left.
void PersonEye(cairo_t* cr, const Look& look, double cx, double cy, double side, int state)
{
    const Hex lash = Mix(look.HairShade, kInk, 0.75);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A side of -1 flips x, so the outer corner stays outside on both eyes. Strokes are made under
    // this matrix too, which enlarges their widths along with the shape.
    cairo_scale(cr, side * 1.16, 1.16 * look.EyeHeight);
    // The closed eye is complete in itself. It leaves early and so has to undo the save made above
    // on its own.
    if (state == 3) {
        // Closed: a soft downward arc with a flick of lashes at the outer corner.
        cairo_move_to(cr, -24, 2);
        cairo_curve_to(cr, -12, 12, 14, 12, 27, 1);
        SetColor(cr, lash);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        Line(cr, 26, 2, 32, -2, lash, 2.5);
        cairo_restore(cr);
        return;
    }
    // The lid: fully open, or half way down.
    const double lidIn = state == 1 ? 3 : 5, lidC1 = state == 1 ? -17 : -3, lidC2 = state == 1 ? -21 : -6, lidOut = state == 1 ? -2 : 1;
    // One lambda gives both the top edge of the white and the lash line, so the two cannot drift
    // apart. State 1 pulls the control points up to -17 and -21 for the open eye; other states
    // that get here use -3 and -6, which flattens the lid to half way.
    auto lidPath = [&] {
        cairo_move_to(cr, -25, lidIn);
        cairo_curve_to(cr, -20, lidC1, 18, lidC2, 27, lidOut);
    };
    lidPath();
    // The lower edge runs back from the outer corner to the inner one, closing the white of the
    // eye.
    cairo_curve_to(cr, 22, 14, -16, 17, -25, lidIn);
    cairo_close_path(cr);
    SetColor(cr, 0xFFFDF8);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // From here to the matching restore, painting is confined to the white. The iris is
    // deliberately taller than the opening: it reaches up to -18, while the open lid peaks near
    // -14, so the lid cuts it off.
    cairo_clip(cr);
    // Iris: dark at the top under the lid, the eye's colour below, a lighter rim at the bottom.
    cairo_pattern_t* iris = cairo_pattern_create_linear(0, -18, 0, 20);
    AddStop(iris, 0, look.IrisDark);
    AddStop(iris, 0.45, look.Iris);
    AddStop(iris, 1, Mix(look.Iris, 0xFFFFFF, 0.45));
    // The iris path is kept after its fill so that the same ellipse can be stroked as a dark rim.
    Ellipse(cr, 1, 1, 15.5, 19);
    cairo_set_source(cr, iris);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(iris);
    SetColor(cr, look.IrisDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Ellipse(cr, 1, 2, 7, 9);
    SetColor(cr, Mix(look.IrisDark, kInk, 0.6));
    cairo_fill(cr);
    // The shadow the lid casts.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, lidC2 * 0.6, 0, lidC2 * 0.6 + 12);
    // The shadow follows the lid: it starts at lidC2 * 0.6 and fades over 12 units, from -12.6 to
    // -0.6 for the open eye and from -3.6 to 8.4 for the half-closed one.
    AddStop(shade, 0, kInk, 0.35);
    AddStop(shade, 1, kInk, 0);
    cairo_rectangle(cr, -30, -25, 60, 40);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // The main highlight drops from -7 to -1 when the lid is lowered, so that it is not cut away
    // entirely by the clip. The smaller one below keeps its place.
    cairo_arc(cr, -5, state == 1 ? -7 : -1, 5, 0, 2 * kPi);
    SetColor(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_arc(cr, 7, 9, 2.5, 0, 2 * kPi);
    SetColor(cr, 0xFFFFFF, 0.9);
    cairo_fill(cr);
    // This lifts the clip but keeps the mirrored matrix of the outer save, which the lashes still
    // need.
    cairo_restore(cr);
    // Lashes along the lid, a flick at the outer corner and a light lower line.
    lidPath();
    // The lash line is stroked outside the clip; inside it, the half of its width above the lid
    // would be lost.
    SetColor(cr, lash);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Line(cr, 26, lidOut, 33, lidOut - 5, lash, 3);
    cairo_move_to(cr, 4, 15.5);
    cairo_curve_to(cr, 12, 14.5, 19, 11, 23, 7);
    SetColor(cr, lash, 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The crease above the lid belongs to the open eye alone, and its curve sits just over the
    // raised lash line.
    if (state == 1) {
        cairo_move_to(cr, -18, -18);
        cairo_curve_to(cr, -6, -23, 12, -23, 22, -17);
        SetColor(cr, Mix(look.SkinShade, kInk, 0.3), 0.5);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

/// One eye of the cat: round, gold, with a slit pupil.
void CatEye(cairo_t* cr, const Look& look, double cx, double cy, double side, int state)
{
    const Hex lash = 0x2B2D36;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The cat's eye is mirrored like a person's but is neither enlarged nor stretched.
    cairo_scale(cr, side, 1);
    if (state == 3) {
        cairo_move_to(cr, -24, 0);
        cairo_curve_to(cr, -10, 12, 12, 12, 26, -1);
        SetColor(cr, lash);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    Ellipse(cr, 0, 0, 26, 27);
    cairo_save(cr);
    // The clip is the eye's ellipse, so the plain 60 by 60 rectangle below fills the eye exactly,
    // and the pupil, highlights and lid are held within it.
    cairo_clip(cr);
    // The inner circle sits 6 lower than the outer one, which moves the brightest part of the iris
    // below the middle.
    cairo_pattern_t* iris = cairo_pattern_create_radial(0, 6, 2, 0, 0, 28);
    AddStop(iris, 0, Mix(look.Iris, 0xFFFFFF, 0.35));
    AddStop(iris, 0.7, look.Iris);
    AddStop(iris, 1, look.IrisDark);
    cairo_rectangle(cr, -30, -30, 60, 60);
    cairo_set_source(cr, iris);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);
    Ellipse(cr, 0, 1, 6, 20);
    SetColor(cr, 0x1B1C22);
    cairo_fill(cr);
    cairo_arc(cr, -8, -10, 6, 0, 2 * kPi);
    SetColor(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_arc(cr, 9, 10, 2.5, 0, 2 * kPi);
    cairo_fill(cr);
    // The lid is painted after the pupil and highlights because it has to hide them. It spans -30
    // to -1, covering the upper highlight completely (-16 to -4) and leaving the lower one
    // visible.
    if (state == 2) {
        // The lid, in the fur's colour, covers the upper half.
        cairo_rectangle(cr, -30, -30, 60, 29);
        SetColor(cr, look.Skin);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A half-closed eye gets just a line across, drawn over the lid's lower edge; otherwise the
    // whole rim is stroked. Both are done outside the clip to keep the full line width.
    if (state == 2) {
        cairo_move_to(cr, -27, 0);
        cairo_curve_to(cr, -10, -3, 10, -3, 27, 0);
    } else {
        Ellipse(cr, 0, 0, 26, 27);
    }
    SetColor(cr, lash);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

/// Brow shape per expression: inner end, outer end and arch, as offsets in pixels (negative is up).
struct BrowShape {
    double Inner, Outer, Arch;
};

// Uses the same expression numbers as Mouth and ExpressionMarks; 1 and any unknown number fall to
// the calm default. For 3 both ends rise (-11 and -8), while for 4 the inner end rises by 9 and
// the outer drops by 4, giving a worried slant.
BrowShape BrowOf(int expression)
{
    switch (expression) {
    case 2: return { -3, -1, -8 };
    case 3: return { -11, -8, -9 };
    case 4: return { -9, 4, -1 };
    case 5: return { -6, 2, -2 };
    default: return { 0, 2, -5 };
    }
}

// Draws a brow as a filled shape around (cx, cy). The inner end is at -length / 2 before
// mirroring, so side 1 puts the outer end on the right and side -1 on the left.
void Brow(cairo_t* cr, double cx, double cy, double side, int expression, Hex color, double length, double width)
{
    const BrowShape b = BrowOf(expression);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, side, 1);
    const double half = length / 2;
    // A tapered stroke: thick at the inner end, thin at the outer.
    cairo_move_to(cr, -half, b.Inner - width / 2);
    // The first curve is the top edge going outwards, the second the bottom edge coming back. With
    // width 6 the shape is 6 thick at the inner end, its outer control points are 4 apart, and
    // both edges meet in a point at the outer end.
    cairo_curve_to(cr, -half / 3, b.Inner + b.Arch - width / 2, half / 3, b.Outer + b.Arch - width / 3, half, b.Outer);
    cairo_curve_to(cr, half / 3, b.Outer + b.Arch + width / 3, -half / 3, b.Inner + b.Arch + width / 2, -half, b.Inner + width / 2);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

/// The mouth of a person or the cat. `mouth` 0 draws the expression's own mouth.
void Mouth(cairo_t* cr, bool cat, double cx, double cy, int expression, int mouth)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto openMouth = [&](double rx, double ry, bool tongue) {
        // The centre moves down by 0.3 * ry, so the mouth opens mostly downwards as the jaw would:
        // with ry 8.5 it reaches from about 6 above cy to about 11 below.
        Ellipse(cr, cx, cy + ry * 0.3, rx, ry);
        SetColor(cr, kMouthInside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        if (tongue) {
            Ellipse(cr, cx, cy + ry * 1.1, rx * 0.75, ry * 0.6);
            SetColor(cr, kTongue);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        StrokeOutline(cr, kMouthInside, 1.8);
    };
    // Draws the cat's lips: a short stem down to the centre and a lobe on each side. `lift` raises
    // the outer corners above the centre, so 4 reads as a smile and 0 as level.
    auto catLips = [&](double lift, double width) {
        cairo_move_to(cr, cx, cy - 6);
        cairo_line_to(cr, cx, cy);
        cairo_move_to(cr, cx - width, cy - lift);
        cairo_curve_to(cr, cx - width * 0.8, cy + 6, cx - 2, cy + 6, cx, cy);
        cairo_curve_to(cr, cx + 2, cy + 6, cx + width * 0.8, cy + 6, cx + width, cy - lift);
        SetColor(cr, 0x3A3540);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    // A talking frame replaces just the mouth of the expression; brows, cheeks and drops are
    // chosen elsewhere and keep showing the mood.
    if (mouth > 0) {
        // Talking frames: closed, half open, open.
        if (mouth == 1) {
            if (cat) {
                catLips(1, 14);
            } else {
                cairo_move_to(cr, cx - 9, cy);
                cairo_curve_to(cr, cx - 4, cy + 2.5, cx + 4, cy + 2.5, cx + 9, cy);
                SetColor(cr, kMouthLine);
                cairo_set_line_width(cr, 2.8);
                cairo_stroke(cr);
            }
        } else {
            if (cat) {
                // The lips go on after the opening so that their line stays visible across it.
                openMouth(mouth == 2 ? 7 : 9, mouth == 2 ? 5 : 8, mouth == 3);
                catLips(1, 14);
            } else {
                openMouth(mouth == 2 ? 8 : 10, mouth == 2 ? 4.5 : 8.5, mouth == 3);
            }
        }
        return;
    }
    switch (expression) {
    case 2:   // an open smile
        if (cat) {
            openMouth(9, 6, true);
            catLips(4, 16);
        } else {
            cairo_move_to(cr, cx - 15, cy - 3);
            cairo_curve_to(cr, cx - 5, cy + 1, cx + 5, cy + 1, cx + 15, cy - 3);
            cairo_curve_to(cr, cx + 10, cy + 13, cx - 10, cy + 13, cx - 15, cy - 3);
            cairo_close_path(cr);
            SetColor(cr, kMouthInside);
            cairo_fill_preserve(cr);
            cairo_save(cr);
            cairo_clip_preserve(cr);
            Ellipse(cr, cx, cy + 11, 9, 5);
            SetColor(cr, kTongue);
            cairo_fill(cr);
            cairo_restore(cr);
            StrokeOutline(cr, kMouthInside, 1.8);
        }
        break;
    case 3:   // a small round "oh"
        if (cat) {
            // Here the order is reversed: the round opening is painted over the point where the
            // stem and the two lobes meet.
            catLips(0, 10);
            openMouth(6, 7, false);
        } else {
            openMouth(6.5, 7, false);
        }
        break;
    case 4:   // a small downturned line
        if (cat) {
            cairo_move_to(cr, cx, cy - 6);
            cairo_line_to(cr, cx, cy);
            // The outer ends lie 7 below the centre and y grows downwards, so the corners droop.
            cairo_move_to(cr, cx - 13, cy + 7);
            cairo_curve_to(cr, cx - 8, cy - 1, cx - 3, cy - 1, cx, cy);
            cairo_curve_to(cr, cx + 3, cy - 1, cx + 8, cy - 1, cx + 13, cy + 7);
            SetColor(cr, 0x3A3540);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            cairo_move_to(cr, cx - 9, cy + 4);
            cairo_curve_to(cr, cx - 4, cy - 2, cx + 4, cy - 2, cx + 9, cy + 4);
            SetColor(cr, kMouthLine);
            cairo_set_line_width(cr, 2.8);
            cairo_stroke(cr);
        }
        break;
    case 5: {   // a wobbly line
        const double w = cat ? 16 : 15;
        cairo_move_to(cr, cx - w, cy + 1);
        // Six steps of w / 3 cover the full width of 2 * w. With w = 15 the line goes from -15 to
        // 15 in steps of 5, its height alternating between 3 above and 2 below cy.
        for (int k = 1; k <= 6; ++k)
            cairo_line_to(cr, cx - w + k * w / 3, cy + ((k % 2) ? -3 : 2));
        SetColor(cr, cat ? 0x3A3540 : kMouthLine);
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
        break;
    }
    default:   // calm: a small, soft smile
        if (cat) {
            catLips(2, 14);
        } else {
            cairo_move_to(cr, cx - 11, cy - 1);
            cairo_curve_to(cr, cx - 5, cy + 4, cx + 5, cy + 4, cx + 11, cy - 1);
            SetColor(cr, kMouthLine);
            cairo_set_line_width(cr, 2.8);
            cairo_stroke(cr);
        }
        break;
    }
}

/// Cheeks, tears and sweat that go with an expression.
void ExpressionMarks(cairo_t* cr, const FigureLayout& layout, int expression, double blushY, double blushDx, double sweatX, double sweatY)
{
    // The cheeks are placed from the layout's face centre, while their height and spacing and the
    // sweat's position come from the caller, since a person and the cat have different
    // proportions.
    const double cx = layout.Face.CenterX();
    if (expression == 2)
        for (double s : { -1.0, 1.0 })
            Blush(cr, cx + s * blushDx, blushY, 22, 9, 0.35, false);
    // Expression 5 is the strongest blush: larger, far more opaque than the smile's and hatched,
    // with a drop of sweat added.
    if (expression == 5) {
        for (double s : { -1.0, 1.0 })
            Blush(cr, cx + s * blushDx, blushY, 25, 10, 0.85, true);
        Drop(cr, sweatX, sweatY, 6, 0xBFE3F2);
    }
    // A single tear on the viewer's left cheek, not a mirrored pair. It sits 8 inwards from the
    // middle of that cheek.
    if (expression == 4)
        Drop(cr, cx - blushDx + 8, blushY - 2, 4.5, 0xBFE3F2);
}

// ---- people ----------------------------------------------------------------------------------------

constexpr double kHeadX = 270, kHeadY = 215, kCrown = 104;

// Traces the face from the left temple down to the chin at (270, 390), up to the right temple and
// back over the skull. The ends 166 and 374 are kHeadX minus and plus kCrown, so changing either
// constant means changing these numbers as well.
void HeadPath(cairo_t* cr)
{
    cairo_move_to(cr, 166, 215);
    cairo_curve_to(cr, 166, 300, 225, 372, 270, 390);
    cairo_curve_to(cr, 315, 372, 374, 300, 374, 215);
    // Going from 0 to -pi in the negative direction passes over the top of the head; a plain
    // cairo_arc would take the lower half instead.
    cairo_arc_negative(cr, kHeadX, kHeadY, kCrown, 0, -kPi);
    cairo_close_path(cr);
}

// Paints the current path as hair and leaves the path empty. `top` and `bottom` set where the
// gradient begins and ends, so pieces painted with different values shade independently.
void FillHair(cairo_t* cr, const Look& look, double top, double bottom)
{
    FillLinear(cr, 0, top, 0, bottom, look.Hair, look.HairShade);
    StrokeOutline(cr, look.Hair, 2.5);
}

/// Hair that hangs round the head and ends in a soft lobe on each side, mirrored about the head's
/// centre: outer edge at the bottom, the two control points of the side, the crown and the lobe's end.
struct HairCap {
    // Coordinates describe the left half. `Lobe` is how far the control points drop below BottomY,
    // so the visible lobe hangs somewhat less than that.
    double OuterX, BottomY, C1x, C1y, C2x, C2y, TopY, InnerX, InnerY, Lobe;
};

// Adds the outline to the current path: up the left side, over the crown, down the right, round
// one lobe, straight across at InnerY and round the other lobe.
void CapPath(cairo_t* cr, const HairCap& c)
{
    // An x is reflected as 540 - x, so an outer edge at 156 comes back at 384 on the right.
    const double w = 2 * kHeadX;
    cairo_move_to(cr, c.OuterX, c.BottomY);
    cairo_curve_to(cr, c.C1x, c.C1y, c.C2x, c.C2y, kHeadX, c.TopY);
    cairo_curve_to(cr, w - c.C2x, c.C2y, w - c.C1x, c.C1y, w - c.OuterX, c.BottomY);
    cairo_curve_to(cr, w - c.OuterX - 8, c.BottomY + c.Lobe, w - c.InnerX + 4, c.BottomY + c.Lobe - 6, w - c.InnerX, c.InnerY);
    cairo_line_to(cr, c.InnerX, c.InnerY);
    cairo_curve_to(cr, c.InnerX - 4, c.BottomY + c.Lobe - 6, c.OuterX + 8, c.BottomY + c.Lobe, c.OuterX, c.BottomY);
    cairo_close_path(cr);
}

// Has to run before the neck, clothes and head, which then cover its middle and leave the hair
// showing round the edges.
void BackHair(cairo_t* cr, const Look& look)
{
    switch (look.Hair_) {
    case HairStyle::Wavy:   // to the jaw, in soft waves
        CapPath(cr, { 156, 330, 128, 250, 140, 120, 96, 184, 330, 22 });
        break;
    case HairStyle::Bob:   // a round bob to the chin
        CapPath(cr, { 152, 372, 118, 280, 128, 110, 92, 194, 362, 16 });
        break;
    case HairStyle::TiedBack:   // the tail falls over the right shoulder
        cairo_move_to(cr, 372, 262);
        cairo_curve_to(cr, 410, 300, 420, 400, 396, 520);
        cairo_curve_to(cr, 392, 470, 384, 420, 374, 380);
        cairo_close_path(cr);
        // The tail is finished here with its own gradient, from 260 to 520. The rounded cap added
        // afterwards goes through the shared fill below, so it overlaps the tail's root.
        FillHair(cr, look, 260, 520);
        cairo_new_path(cr);
        Ellipse(cr, kHeadX, 205, 110, 112);
        break;
    case HairStyle::Straight:
        Ellipse(cr, kHeadX, 205, 110, 114);
        break;
    }
    FillHair(cr, look, 90, 380);
    cairo_new_path(cr);
}

/// Bangs: the crown, the side locks and a fringe whose tips are listed left to right.
void FrontHair(cairo_t* cr, const Look& look)
{
    using P = Point;
    // The tips alternate between points hanging down (larger y) and the notches between them
    // (smaller y). The curves and partings below are chosen from that up and down.
    struct Fringe {
        HairStyle Style;
        double SideY;   ///< where the side locks end
        std::vector<P> Tips;
    };
    static const Fringe kFringes[] = {
        { HairStyle::Wavy, 318, { { 184, 214 }, { 200, 236 }, { 214, 200 }, { 236, 230 }, { 254, 196 }, { 276, 226 }, { 296, 198 },
            { 318, 232 }, { 334, 204 }, { 352, 238 } } },
        { HairStyle::Straight, 296, { { 184, 200 }, { 198, 226 }, { 214, 196 }, { 240, 224 }, { 262, 194 }, { 290, 228 },
            { 310, 204 }, { 336, 236 }, { 346, 218 }, { 358, 246 } } },
        { HairStyle::Bob, 330, { { 184, 206 }, { 198, 228 }, { 214, 210 }, { 236, 230 }, { 252, 212 }, { 272, 231 }, { 290, 212 },
            { 310, 230 }, { 328, 210 }, { 350, 232 } } },
        { HairStyle::TiedBack, 306, { { 190, 236 }, { 214, 204 }, { 236, 188 }, { 262, 166 }, { 270, 178 }, { 280, 166 },
            { 304, 188 }, { 326, 204 }, { 350, 236 } } },
    };
    // The first entry serves as the fallback, so a style without its own fringe is drawn with the
    // wavy one.
    const Fringe* fringe = &kFringes[0];
    for (const Fringe& f : kFringes)
        if (f.Style == look.Hair_)
            fringe = &f;
    const double sideY = fringe->SideY;
    const std::vector<P>& tips = fringe->Tips;
    // The outline starts at the end of the left side lock, goes up over the crown and down to the
    // end of the right lock, then turns in to the first point of the fringe.
    cairo_move_to(cr, 166, sideY);
    cairo_curve_to(cr, 150, 250, 146, 200, 160, 170);
    cairo_curve_to(cr, 184, 108, 232, 92, 270, 92);
    cairo_curve_to(cr, 308, 92, 356, 108, 380, 170);
    cairo_curve_to(cr, 394, 200, 390, 250, 374, sideY);
    cairo_curve_to(cr, 370, 270, 366, 250, 360, 236);
    // The fringe, right to left, each lock a soft curve from its notch.
    // The fringe stops above the brows, so every expression shows them.
    std::vector<P> list;
    // Heights shrink towards y = 150 by a factor of 0.86, while x stays put: a tip at 236 ends up
    // at about 224. The order of tips and notches is unaffected.
    for (const P& t : tips)
        list.push_back({ t.x, 150 + (t.y - 150) * 0.86 });
    // Must equal the point where the curve above ended, because the first lock's control points
    // are worked out from it.
    P prev { 360, 236 };
    // The tips are listed left to right but the outline arrives from the right, hence the reverse
    // walk.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const P p = *it;
        const double dx = p.x - prev.x, dy = p.y - prev.y;
        if (dy > 0)   // from a notch down to a tip: the lock swells out, then narrows to its point
            cairo_curve_to(cr, prev.x + dx * 0.1, prev.y + dy * 0.6, p.x - dx * 0.35, p.y - 3, p.x, p.y);
        else   // from a tip back up into the next notch
            cairo_curve_to(cr, prev.x + dx * 0.45, prev.y - 2, p.x - dx * 0.05, p.y - dy * 0.45, p.x, p.y);
        prev = p;
    }
    // Leads from the leftmost tip back to the end of the left side lock, where the outline began.
    cairo_curve_to(cr, 176, 230, 174, 260, 166, sideY);
    cairo_close_path(cr);
    FillHair(cr, look, 92, 300);
    cairo_new_path(cr);
    // The shine across the crown.
    cairo_arc(cr, kHeadX, 200, 78, -kPi * 0.82, -kPi * 0.48);
    SetColor(cr, look.HairLight, 0.55);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A second, shorter arc after a small gap breaks up the shine. It reuses the colour, width and
    // cap set for the first one.
    cairo_arc(cr, kHeadX, 200, 78, -kPi * 0.40, -kPi * 0.26);
    cairo_stroke(cr);
    // The parting between locks: a line up from each notch of the fringe towards the crown.
    for (size_t k = 1; k + 1 < list.size(); ++k) {
        // The loop skips the first and last entries, so both neighbours exist here. A notch has a
        // smaller y than both of them: in the wavy fringe the entry at x = 214 lies higher than
        // those at 200 and 236 and gets a line, while the hanging tips are skipped.
        const P& p = list[k];
        if (p.y >= list[k - 1].y || p.y >= list[k + 1].y)
            continue;
        cairo_move_to(cr, p.x, p.y + 2);
        // The line leans away from the middle in proportion to its distance from it: from x = 214
        // it ends near 207, so the partings spread with the curve of the head.
        cairo_curve_to(cr, p.x + (p.x - 270) * 0.03, p.y - 14, p.x + (p.x - 270) * 0.06, p.y - 28, p.x + (p.x - 270) * 0.12, p.y - 46);
        SetColor(cr, look.HairShade, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Adds the neck opening, shoulders and body down to y = 860, symmetrical about x = 270. Filling
// consumes the path, so it is traced afresh for each layer laid on the torso.
void TorsoPath(cairo_t* cr)
{
    cairo_move_to(cr, 238, 400);
    cairo_curve_to(cr, 200, 416, 160, 426, 140, 456);
    cairo_curve_to(cr, 118, 490, 112, 560, 108, 860);
    cairo_line_to(cr, 432, 860);
    cairo_curve_to(cr, 428, 560, 422, 490, 400, 456);
    cairo_curve_to(cr, 380, 426, 340, 416, 302, 400);
    cairo_close_path(cr);
}

/// Fills a garment with side shading: darker at both edges, the main colour in the middle.
void FillGarment(cairo_t* cr, Hex main, Hex shade)
{
    // The gradient spans 108 to 432, the torso's width at the bottom, whatever the garment. A
    // narrower panel therefore shares the torso's light. The plain middle runs from about x = 205
    // to 309, which leaves a wider shaded band on the right.
    cairo_pattern_t* p = cairo_pattern_create_linear(108, 0, 432, 0);
    AddStop(p, 0, shade);
    AddStop(p, 0.3, main);
    AddStop(p, 0.62, main);
    AddStop(p, 1, shade);
    FillShaded(cr, p, main);
}

/// The front of a dress or an apron: from its top edge (straight, or dipping by `scoop` in the middle)
/// widening down to the bottom of the picture, then filled as a garment.
void FrontPanel(cairo_t* cr, double topY, double topHalf, double bottomHalf, double scoop, Hex main, Hex shade)
{
    cairo_move_to(cr, 270 - topHalf, topY);
    // For topY 500, topHalf 120 and scoop 20 the neckline goes from (150, 500) down to (270, 520)
    // and up to (390, 500). A scoop of 0 gives a straight edge, as on an apron's bib.
    if (scoop > 0) {
        cairo_curve_to(cr, 270 - topHalf + 50, topY - 30, 220, topY + scoop, 270, topY + scoop);
        cairo_curve_to(cr, 320, topY + scoop, 270 + topHalf - 50, topY - 30, 270 + topHalf, topY);
    } else {
        cairo_line_to(cr, 270 + topHalf, topY);
    }
    cairo_curve_to(cr, 270 + topHalf + 8, topY + 120, 270 + topHalf + 16, 760, 270 + bottomHalf, 860);
    cairo_line_to(cr, 270 - bottomHalf, 860);
    cairo_curve_to(cr, 270 - topHalf - 16, 760, 270 - topHalf - 8, topY + 120, 270 - topHalf, topY);
    cairo_close_path(cr);
    FillGarment(cr, main, shade);
}

/// The soft shadow the head casts on the chest, and the light falling on the shoulders from above.
void ChestShade(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(270, 400, 20, 270, 410, 150);
    AddStop(p, 0, kInk, 0.13);
    AddStop(p, 1, kInk, 0);
    // The torso is used as the shape for the shadow so that it stays on the clothes; away from the
    // neck the gradient is fully transparent.
    TorsoPath(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (double s : { -1.0, 1.0 }) {
        cairo_pattern_t* light = cairo_pattern_create_radial(270 + s * 100, 470, 4, 270 + s * 100, 480, 70);
        // The shoulder on the left gets almost twice the light of the one on the right, so the
        // figure appears lit from the upper left.
        AddStop(light, 0, 0xFFFFFF, s < 0 ? 0.22 : 0.12);
        AddStop(light, 1, 0xFFFFFF, 0);
        TorsoPath(cr);
        cairo_set_source(cr, light);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
    }
}

// Marks where the arms lie against the body. Call it after the garment has been filled, since a
// later fill of the torso would hide the lines.
void ArmLines(cairo_t* cr, Hex c)
{
    for (double s : { -1.0, 1.0 }) {
        cairo_move_to(cr, 270 + s * 108, 530);
        cairo_curve_to(cr, 270 + s * 104, 640, 270 + s * 102, 760, 270 + s * 100, 860);
        SetColor(cr, Mix(c, kInk, 0.55), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The two wings share the point (270, 452), where the collar meets. The colour should be the
// shirt's, as the outline is derived from it.
void ShirtCollar(cairo_t* cr, Hex c)
{
    for (double s : { -1.0, 1.0 }) {
        SidePolygon(cr, s, { { 0, 452 }, { 40, 396 }, { 58, 418 }, { 30, 470 } });
        FillOutlined(cr, c, 2);
    }
}

// Centres run down from `from` in steps of `step`: 660, 70 and 3 give buttons at 660, 730 and 800.
// A count of 0 draws nothing.
void Buttons(cairo_t* cr, double x, double from, double step, int count, Hex c)
{
    for (int k = 0; k < count; ++k) {
        cairo_arc(cr, x, from + k * step, 4.5, 0, 2 * kPi);
        FillOutlined(cr, c, 1.5);
    }
}

// Paints the clothes over the neck. Most outfits share a shaded torso, arm lines and chest shadow,
// and the switch adds their details on top; a combination without a case stays a plain garment.
void Outfit(cairo_t* cr, const Look& look, int which)
{
    // Outfits are numbered from 1, so `which` must be at least 1 and no larger than the look's
    // list.
    const auto& o = look.Outfits[which - 1];
    // Joins character and outfit into one number, so code 4 in outfit 2 becomes 42.
    const int key = look.Code * 10 + which;
    if (key == 42) {
        // The summer dress leaves the shoulders bare: skin first, then the dress below the collarbones.
        TorsoPath(cr);
        FillGarment(cr, look.Skin, look.SkinShade);
        FrontPanel(cr, 500, 120, 154, 20, o.Main, o.Shade);
        for (double s : { -1.0, 1.0 })
            Line(cr, 270 + s * 92, 492, 270 + s * 70, 430, o.Shade, 5);
        // Small flowers scattered over the dress.
        const double spots[][2] = { { 180, 560 }, { 250, 610 }, { 330, 570 }, { 210, 690 }, { 300, 720 }, { 370, 660 }, { 160, 780 },
            { 260, 800 }, { 360, 800 } };
        for (auto& s : spots) {
            // Five petals stand 72 degrees apart on a circle of radius 7, and the centre is
            // painted last to cover where they meet.
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * kPi / 5;
                cairo_arc(cr, s[0] + 7 * std::cos(a), s[1] + 7 * std::sin(a), 5.5, 0, 2 * kPi);
                SetColor(cr, o.Accent);
                cairo_fill(cr);
            }
            cairo_arc(cr, s[0], s[1], 4, 0, 2 * kPi);
            SetColor(cr, o.Extra);
            cairo_fill(cr);
        }
        ArmLines(cr, look.Skin);
        // Leaving here keeps the general torso fill below from covering the bare shoulders.
        return;
    }
    if (key == 41) {
        // The hood lies behind the neck.
        Ellipse(cr, 270, 420, 110, 42);
        // Painted before the torso, which then hides its lower part.
        FillOutlined(cr, o.Shade);
    }
    TorsoPath(cr);
    FillGarment(cr, o.Main, o.Shade);
    ArmLines(cr, o.Main);
    ChestShade(cr);
    switch (key) {
    case 21:   // the cream knit: a ribbed collar and soft rib lines
        // The ribs stand 22 apart and fan out slightly: the one starting at x = 140 ends near 135.
        // They also begin lower towards the shoulders, by a tenth of their distance from the
        // middle.
        for (double x = 140; x <= 400; x += 22) {
            cairo_move_to(cr, x, 470 + std::abs(x - 270) * 0.1);
            cairo_line_to(cr, x + (x - 270) * 0.04, 860);
            SetColor(cr, o.Shade, 0.6);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        Ellipse(cr, 270, 410, 52, 18);
        FillOutlined(cr, o.Accent);
        // A skin-coloured oval inside the collar's ellipse forms the neck opening and leaves the
        // collar as a ring.
        Ellipse(cr, 270, 404, 32, 9);
        SetColor(cr, look.SkinShade);
        cairo_fill(cr);
        break;
    case 22:   // white shirt under the black apron
        cairo_new_path(cr);
        TorsoPath(cr);
        // In this outfit Main and Shade belong to the apron, so the torso is painted again in the
        // shirt's colours, Accent and Extra.
        FillGarment(cr, o.Accent, o.Extra);
        ShirtCollar(cr, o.Accent);
        FrontPanel(cr, 520, 74, 100, 0, o.Main, o.Shade);
        for (double s : { -1.0, 1.0 })
            Line(cr, 270 + s * 70, 522, 270 + s * 34, 430, o.Main, 9);
        cairo_rectangle(cr, 230, 700, 80, 56);
        StrokeOutline(cr, o.Main, 2);
        // Filling the shirt covered the first arm lines, so they are drawn again in its colour.
        ArmLines(cr, o.Accent);
        break;
    case 31:   // navy coat open over a white shirt
        Polygon(cr, { { 230, 402 }, { 310, 402 }, { 290, 600 }, { 250, 600 } });
        FillOutlined(cr, o.Accent, 2);
        ShirtCollar(cr, o.Accent);
        for (double s : { -1.0, 1.0 }) {
            // The lapels come after the shirt front and collar and overlap their edges, so the
            // coat appears to lie on top.
            SidePolygon(cr, s, { { 42, 404 }, { 90, 446 }, { 62, 480 }, { 22, 620 }, { 24, 520 } });
            FillOutlined(cr, o.Shade, 2);
        }
        Buttons(cr, 236, 660, 70, 3, o.Extra);
        break;
    case 32:   // white shirt, sleeves rolled to the elbow
        ShirtCollar(cr, o.Main);
        Line(cr, 270, 452, 270, 860, o.Shade, 2);
        Buttons(cr, 278, 500, 70, 5, o.Accent);
        for (double s : { -1.0, 1.0 }) {
            SidePolygon(cr, s, { { 172, 740 }, { 112, 740 }, { 110, 860 }, { 174, 860 } });
            FillOutlined(cr, look.Skin, 2);
            // The cuff spans 716 to 746 and is painted after the forearm, hiding the edge at 740
            // where the skin begins.
            cairo_rectangle(cr, s < 0 ? 98 : 388, 716, 56, 30);
            FillOutlined(cr, o.Shade, 2);
        }
        break;
    case 41:   // yellow hoodie: strings and a front pocket
        for (double s : { -1.0, 1.0 })
            Line(cr, 270 + s * 22, 430, 270 + s * 26, 540, o.Accent, 4);
        Polygon(cr, { { 190, 760 }, { 350, 760 }, { 372, 860 }, { 168, 860 } });
        // The pocket is outlined without a fill, so the hoodie's shading shows through it.
        StrokeOutline(cr, o.Main, 2.5);
        break;
    case 51:   // black leather jacket over a grey tee
        Polygon(cr, { { 232, 402 }, { 308, 402 }, { 296, 860 }, { 244, 860 } });
        FillOutlined(cr, o.Extra, 2);
        for (double s : { -1.0, 1.0 }) {
            // The jacket's lapels are laid over the edges of the tee's panel, which was painted
            // first.
            SidePolygon(cr, s, { { 38, 400 }, { 100, 440 }, { 70, 500 }, { 28, 600 } });
            FillOutlined(cr, o.Shade, 2);
        }
        Line(cr, 304, 600, 300, 860, o.Accent, 3);
        Line(cr, 160, 560, 190, 700, o.Accent, 3, 0.5);
        Line(cr, 380, 560, 352, 700, o.Accent, 3, 0.5);
        break;
    case 52:   // dark stage shirt with a teal scarf around the neck
        ShirtCollar(cr, o.Shade);
        Buttons(cr, 270, 520, 80, 4, o.Shade);
        Ellipse(cr, 270, 420, 70, 24);
        FillOutlined(cr, o.Accent);
        cairo_move_to(cr, 300, 420);
        cairo_curve_to(cr, 330, 500, 320, 600, 336, 700);
        cairo_line_to(cr, 300, 700);
        cairo_curve_to(cr, 292, 600, 290, 500, 280, 430);
        cairo_close_path(cr);
        FillOutlined(cr, o.Extra);
        // Four stripes, at 660, 672, 684 and 696, finish the hanging end of the scarf just above
        // its lower edge at 700.
        for (double y = 660; y <= 696; y += 12)
            Line(cr, 302, y, 334, y, o.Accent, 2);
        break;
    default: break;
    }
}

// The order of the calls is the depth order: back hair, neck, clothes, ears, head, front hair,
// then the features. Eyes and brows come after the fringe so that hair cannot hide the expression.
void PaintPerson(cairo_t* cr, const Look& look, const FigureLayout& layout, const Pose& pose)
{
    BackHair(cr, look);
    // The neck, shaded under the chin.
    cairo_rectangle(cr, 242, 340, 56, 100);
    // The gradient runs from the shade colour at 360 to plain skin at 430, so the darkest part
    // lies right below the jaw.
    FillLinear(cr, 0, 360, 0, 430, look.SkinShade, look.Skin);
    StrokeOutline(cr, look.Skin, 2);
    cairo_new_path(cr);
    Outfit(cr, look, pose.Outfit);
    for (double s : { -1.0, 1.0 }) {
        // The ears are painted before the head, which covers their inner halves.
        Ellipse(cr, kHeadX + s * 106, 284, 12, 20);
        FillOutlined(cr, Mix(look.Skin, look.SkinShade, 0.6), 2);
    }
    HeadPath(cr);
    cairo_pattern_t* skin = cairo_pattern_create_radial(262, 262, 20, 270, 250, 160);
    AddStop(skin, 0, Mix(look.Skin, 0xFFFFFF, 0.3));
    AddStop(skin, 0.55, look.Skin);
    AddStop(skin, 1, look.SkinShade);
    FillShaded(cr, skin, look.SkinShade);
    // The shade the fringe casts on the forehead.
    cairo_rectangle(cr, 166, 190, 208, look.Hair_ == HairStyle::TiedBack ? 0 : 40);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 200, 0, 232);
    AddStop(band, 0, look.SkinShade, 0.6);
    AddStop(band, 1, look.SkinShade, 0);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    FrontHair(cr, look);
    if (look.Freckles)
        for (double s : { -1.0, 1.0 })
            for (int k = 0; k < 4; ++k) {
                // The freckles sit 56 to 80 from the middle in steps of 8, alternating between y =
                // 312 and 317 so that they do not form a straight row.
                cairo_arc(cr, 270 + s * (56 + k * 8), 312 + (k % 2) * 5, 1.8, 0, 2 * kPi);
                SetColor(cr, 0xC97A52, 0.7);
                cairo_fill(cr);
            }
    // The eye line comes from the layout, and brows and glasses are placed relative to it, so they
    // move together with the eyes.
    const double eyeY = layout.Eyes.CenterY();
    for (double s : { -1.0, 1.0 }) {
        PersonEye(cr, look, kHeadX + s * 47, eyeY, s, pose.Eyes);
        Brow(cr, kHeadX + s * 50, eyeY - 35, s, pose.Expression, Mix(look.HairShade, kInk, look.Code == 5 ? 0.35 : 0.5), 46, 6);
    }
    if (look.Glasses) {
        for (double s : { -1.0, 1.0 }) {
            // Both lenses collect in one path and are filled and stroked together. The new subpath
            // keeps a line from being drawn from the first lens to the second.
            cairo_new_sub_path(cr);
            const double x = kHeadX + s * 47 - 38, y = eyeY - 25;
            const double w = 76, h = 48, r = 13;
            // Four quarter circles make a rounded rectangle, as cairo_arc adds the straight sides
            // between them. The lenses cover x = 185 to 261 and 279 to 355, which is where the
            // bridge and the side arms below attach.
            cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
            cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
            cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
        }
        SetColor(cr, 0xFFFFFF, 0.08);
        cairo_fill_preserve(cr);
        SetColor(cr, 0x9AA2B2);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        Line(cr, 258, eyeY - 6, 282, eyeY - 6, 0x9AA2B2, 2.4);
        Line(cr, 185, eyeY - 10, 166, eyeY - 12, 0x9AA2B2, 2.4);
        Line(cr, 355, eyeY - 10, 374, eyeY - 12, 0x9AA2B2, 2.4);
    }
    // Nose: a small shade and a point of light.
    Line(cr, 273, 306, 268, 315, Mix(look.SkinShade, kInk, 0.25), 2.2, 0.8);
    ExpressionMarks(cr, layout, pose.Expression, 318, 64, 352, 232);
    Mouth(cr, false, kHeadX, layout.Mouth.CenterY() + 1, pose.Expression, pose.Mouth);
}

// ---- the cat -------------------------------------------------------------------------------------

void PaintCat(cairo_t* cr, const Look& look, const FigureLayout& layout, const Pose& pose)
{
    // The cat reuses the person's colour slots: Skin holds the fur and HairShade the stripes.
    const Hex fur = look.Skin, furShade = look.SkinShade, stripe = look.HairShade;
    // Outfits count from 1 here too; 1 is the collar with the bell and any other number the scarf.
    const auto& o = look.Outfits[pose.Outfit - 1];
    // The tail curls round the right side.
    cairo_move_to(cr, 360, 500);
    cairo_curve_to(cr, 470, 500, 470, 380, 430, 330);
    cairo_curve_to(cr, 420, 320, 405, 330, 414, 344);
    cairo_curve_to(cr, 440, 390, 440, 470, 350, 470);
    cairo_close_path(cr);
    // The tail is painted before the body, whose ellipse then covers its root.
    FillLinear(cr, 360, 330, 460, 500, fur, furShade);
    StrokeOutline(cr, fur, 2.5);
    cairo_new_path(cr);
    for (double t : { 0.0, 1.0, 2.0 }) {
        Line(cr, 436 + t * 4, 360 + t * 40, 452 + t * 2, 356 + t * 40, stripe, 5);
    }
    // The round body and its white chest.
    Ellipse(cr, 240, 412, 168, 122);
    FillLinear(cr, 0, 290, 0, 534, fur, furShade);
    StrokeOutline(cr, fur, 2.5);
    cairo_new_path(cr);
    for (double s : { -1.0, 1.0 })
        for (int k = 0; k < 3; ++k)
            Line(cr, 240 + s * (120 + k * 8), 360 + k * 36, 240 + s * (150 + k * 4), 372 + k * 36, stripe, 6);
    Ellipse(cr, 240, 420, 82, 96);
    // The chest is filled without keeping the path and gets no outline, so it reads as a patch of
    // fur and not as a separate part.
    FillLinear(cr, 0, 330, 0, 516, 0xFFFFFF, 0xE6E8EE, false);
    for (double s : { -1.0, 1.0 }) {
        Ellipse(cr, 240 + s * 52, 518, 36, 18);
        FillOutlined(cr, 0xF4F5F8, 2);
        for (int k = -1; k <= 1; ++k)
            Line(cr, 240 + s * 52 + k * 10, 524, 240 + s * 52 + k * 10, 534, 0xB9BCC6, 1.6);
    }
    // The collar with its bell, or the little knitted scarf.
    if (pose.Outfit == 1) {
        // The head, painted later, reaches down to y = 335 and hides the upper part of this
        // ellipse, leaving the collar visible as a band under the chin. The same goes for the
        // scarf.
        Ellipse(cr, 240, 322, 112, 26);
        FillOutlined(cr, o.Main);
    } else {
        Ellipse(cr, 240, 322, 118, 30);
        FillOutlined(cr, o.Main);
        for (double x = 140; x <= 340; x += 20)
            Line(cr, x, 304, x + 4, 344, o.Shade, 2, 0.8);
        Polygon(cr, { { 300, 330 }, { 344, 330 }, { 356, 430 }, { 316, 430 } });
        FillOutlined(cr, o.Main);
        // Each stripe shifts right by 0.12 per pixel of height, following the slant of the scarf's
        // hanging end.
        for (double y = 350; y <= 410; y += 20)
            Line(cr, 304 + (y - 330) * 0.12, y, 346 + (y - 330) * 0.12, y, o.Accent, 6);
        for (double x = 318; x <= 354; x += 9)
            Line(cr, x, 430, x, 446, o.Extra, 3);
    }
    // Ears: the left one whole, the right one with a torn notch; each with its pink inside.
    Polygon(cr, { { 116, 170 }, { 128, 40 }, { 220, 110 } });
    FillOutlined(cr, fur);
    Polygon(cr, { { 364, 170 }, { 354, 52 }, { 338, 66 }, { 328, 54 }, { 260, 110 } });
    FillOutlined(cr, fur);
    Polygon(cr, { { 136, 150 }, { 140, 72 }, { 196, 114 } });
    Polygon(cr, { { 344, 150 }, { 340, 82 }, { 284, 114 } });
    SetColor(cr, 0xF2B6BF);
    cairo_fill(cr);
    // Head, muzzle and tabby stripes.
    Ellipse(cr, 240, 210, 150, 125);
    // Painted over the ears' bases and the neckwear, which is what makes them look attached behind
    // the head.
    cairo_pattern_t* head = cairo_pattern_create_radial(230, 190, 30, 240, 210, 170);
    AddStop(head, 0, Mix(fur, 0xFFFFFF, 0.25));
    AddStop(head, 0.6, fur);
    AddStop(head, 1, furShade);
    FillShaded(cr, head, fur);
    // The outer two stripes start about 8 lower than the middle one and lean inwards, following
    // the curve of the forehead.
    for (double dx : { -26.0, 0.0, 26.0 })
        Line(cr, 240 + dx, 92 + std::abs(dx) * 0.3, 240 + dx * 0.8, 134, stripe, 7);
    for (double s : { -1.0, 1.0 })
        for (int k = 0; k < 3; ++k)
            Line(cr, 240 + s * 148, 196 + k * 20, 240 + s * 122, 200 + k * 20, stripe, 5);
    for (double s : { -1.0, 1.0 }) {
        // Two overlapping ovals and a smaller one below them share one colour and have no
        // outlines, so they merge into a single muzzle.
        Ellipse(cr, 240 + s * 24, 272, 32, 24);
        SetColor(cr, 0xF6F7FA);
        cairo_fill(cr);
    }
    Ellipse(cr, 240, 290, 20, 10);
    SetColor(cr, 0xF6F7FA);
    cairo_fill(cr);
    const double eyeY = layout.Eyes.CenterY();
    for (double s : { -1.0, 1.0 }) {
        CatEye(cr, look, 240 + s * 55, eyeY, s, pose.Eyes);
        Brow(cr, 240 + s * 52, eyeY - 44, s, pose.Expression, stripe, 30, 6);
    }
    // Whiskers.
    for (double s : { -1.0, 1.0 })
        for (int k = 0; k < 3; ++k) {
            // The whiskers start 7 apart and end 18 apart, so they fan out: the top one rises from
            // 270 to 256 and the bottom one falls from 284 to 292.
            cairo_move_to(cr, 240 + s * 52, 270 + k * 7);
            cairo_curve_to(cr, 240 + s * 90, 262 + k * 10, 240 + s * 120, 258 + k * 14, 240 + s * 150, 256 + k * 18);
            SetColor(cr, 0xFFFFFF, 0.9);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
    // The nose's lower tip is at (240, 258), exactly where the lips' stem starts with the mouth
    // centred on y = 264. Moving one means moving the other.
    Polygon(cr, { { 231, 249 }, { 249, 249 }, { 240, 258 } });
    FillOutlined(cr, 0xE98A98, 1.5);
    ExpressionMarks(cr, layout, pose.Expression, 260, 72, 330, 162);
    Mouth(cr, true, 240, 264, pose.Expression, pose.Mouth);
    // The bell waits until after the head, which reaches y = 335 and would otherwise cover its top
    // at 332.
    if (pose.Outfit == 1) {
        cairo_arc(cr, 240, 346, 14, 0, 2 * kPi);
        cairo_pattern_t* bell = cairo_pattern_create_radial(235, 340, 2, 240, 346, 16);
        AddStop(bell, 0, 0xFFF1C4);
        AddStop(bell, 1, o.Extra);
        cairo_set_source(cr, bell);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(bell);
        StrokeOutline(cr, o.Accent, 2);
        Line(cr, 240, 350, 240, 358, 0x4A3A20, 2.5);
    }
}

}

// Makes a flat colour the current source, replacing any gradient set before. It paints nothing by
// itself.
void SetColor(cairo_t* cr, Hex c, double alpha) { cairo_set_source_rgba(cr, Red(c), Green(c), Blue(c), alpha); }

Hex Mix(Hex a, Hex b, double t)
{
    auto channel = [&](int shift) {
        const double x = double((a >> shift) & 0xFF), y = double((b >> shift) & 0xFF);
        return Hex(std::lround(x + (y - x) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Paints the current path in a flat colour with a matching outline and leaves the path empty,
// ready for the next shape.
void FillOutlined(cairo_t* cr, Hex fill, double width)
{
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, fill, width);
    cairo_new_path(cr);
}

void PaintFigure(cairo_t* cr, const Look& look, const Pose& pose)
{
    // The save and restore keep the figure's line settings, colours and clips from reaching the
    // caller. The current path is not part of that state, so start with an empty one.
    cairo_save(cr);
    if (look.IsCat)
        PaintCat(cr, look, LayoutOf(look.Code), pose);
    else
        PaintPerson(cr, look, LayoutOf(look.Code), pose);
    cairo_restore(cr);
}

}
