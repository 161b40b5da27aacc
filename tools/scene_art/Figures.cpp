/*
 * Draws people, a cat and an umbrella as cairo paths whose proportions all derive from one size
 * argument. The look functions only fill in colours, hair style, glasses and accent; Person turns
 * such a Look into a figure, calling HairShape and, for a figure seen from the front, Face. There
 * is no depth other than painting order: each part covers what was drawn before it, so reordering
 * the steps changes what is hidden. Outlines share kLine, and their width follows the figure's
 * size.
 */
#include "Figures.h"
#include <algorithm>
#include <cmath>

namespace scene_art {

using namespace palette;

namespace {

const Colour kSkin = Mix(Mix(kCream, kPink, 0.35), kAmber, 0.12);
const Colour kLine = Mix(kInk, kDusk, 0.2);

// Outlines scale with the figure but stay at least 1.5 wide: a height of 900 gives 4.05, while 300
// would give 1.35 and is raised to 1.5.
double LineWidth(double height) { return std::max(1.5, height * 0.0045); }

// The hair: seen from behind it covers the head down to the nape; from the front it is a cap over
// the crown with a fringe above the eyes (long styles also show behind the head, drawn before it).
void HairShape(cairo_t* cr, double hx, double hy, double r, const Look& look, Facing facing, double lw)
{
    Colour hair = look.m_Hair, shine = Mix(look.m_Hair, kCream, 0.3);
    if (look.m_Style == Hair::TiedBack)
        FillEllipse(cr, hx + r * 0.95, hy + r * 0.55, r * 0.3, r * 0.7, hair);
    if (facing == Facing::Back) {
        // The block starts 1.08 r above the head centre, so it ends 0.77 r below it for most
        // styles and 1.02 r below for a bob.
        RoundRectPath(cr, hx - r * 1.06, hy - r * 1.08, r * 2.12, r * (look.m_Style == Hair::Bob ? 2.1 : 1.85), r * 0.95);
        FillOutlined(cr, hair, kLine, lw);
    } else {
        // Hair radius as a multiple of the head radius; above 1 so that the cap also covers the
        // head's outline.
        double bulge = look.m_Style == Hair::Wavy ? 1.14 : look.m_Style == Hair::Bob ? 1.12 : 1.07;
        // Drops any current point, so the first cairo_line_to starts the outline instead of
        // joining it to an earlier path.
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 16; ++i) {
            // Runs from π to 2π. Cairo's y axis points down, so this goes from the left side over
            // the crown (i = 8) to the right.
            double a = M_PI * (1 + i / 16.0);
            // Wavy hair has a rippled outline; the others are smooth.
            double rr = r * (bulge + (look.m_Style == Hair::Wavy ? 0.06 * std::sin(i * 2.6) : 0));
            cairo_line_to(cr, hx + rr * std::cos(a), hy + rr * std::sin(a) * 1.02);
        }
        // Side locks down past the ears, then the fringe across the forehead.
        double lock = look.m_Style == Hair::Bob ? 0.75 : look.m_Style == Hair::Wavy ? 0.45 : 0.2;
        cairo_line_to(cr, hx + r * bulge, hy + r * lock);
        cairo_line_to(cr, hx + r * 0.82, hy + r * lock);
        // The fringe runs back from right to left, dipping to 0.32 r above the head centre in the
        // middle. The eyes sit 0.22 r below the centre, so they stay clear of it. Closing the path
        // then joins the left lock to the start of the crown.
        cairo_curve_to(cr, hx + r * 0.8, hy - r * 0.2, hx + r * 0.3, hy - r * 0.15, hx, hy - r * 0.32);
        cairo_curve_to(cr, hx - r * 0.3, hy - r * 0.1, hx - r * 0.8, hy - r * 0.15, hx - r * 0.82, hy + r * lock);
        cairo_line_to(cr, hx - r * bulge, hy + r * lock);
        cairo_close_path(cr);
        FillOutlined(cr, hair, kLine, lw);
    }
    // A soft highlight, the one shine the art direction gives hair.
    cairo_save(cr);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, WithAlpha(shine, 0.7));
    cairo_arc(cr, hx, hy, r * 0.8, M_PI * 1.2, M_PI * 1.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Works in untilted coordinates around the head centre; the caller's rotation tilts the whole face
// together with the hair.
void Face(cairo_t* cr, double hx, double hy, double r, const Look& look, double lw)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, r * 0.09));
    SetColour(cr, kLine);
    for (double side : { -1.0, 1.0 }) {
        // Passing through 1.5π, the top of the circle, makes each eye an upward arch; the mouth
        // below uses 0.2π to 0.8π, through the bottom, and so curves as a smile.
        cairo_arc(cr, hx + side * r * 0.38, hy + r * 0.22, r * 0.16, M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
    }
    cairo_arc(cr, hx, hy + r * 0.5, r * 0.14, M_PI * 0.2, M_PI * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double side : { -1.0, 1.0 })
        FillEllipse(cr, hx + side * r * 0.55, hy + r * 0.48, r * 0.17, r * 0.1, WithAlpha(kPink, 0.8));
    // This comes after the restore, so the width and colour set here remain on the context until
    // Person restores its own state.
    if (look.m_Glasses) {
        cairo_set_line_width(cr, std::max(1.2, lw * 0.9));
        SetColour(cr, Mix(kCream, kDusk, 0.45));
        for (double side : { -1.0, 1.0 }) {
            // Each lens is centred on its eye at 0.38 r and is 0.54 r wide, which leaves 0.22 r
            // between the two.
            RoundRectPath(cr, hx + side * r * 0.38 - r * 0.27, hy + r * 0.05, r * 0.54, r * 0.38, r * 0.14);
            cairo_stroke(cr);
        }
    }
}

}

Look JihoLook(bool apron)
{
    Look look { Mix(kAmber, kInk, 0.55), apron ? kCream : Mix(kCream, kAmber, 0.18), Mix(kDusk, kInk, 0.3), Hair::Wavy };
    // Without the apron the accent keeps its default alpha of 0, and Person leaves it out.
    if (apron)
        look.m_Accent = Mix(kInk, kDusk, 0.4);
    return look;
}

Look IanLook()
{
    // The trailing true is m_Glasses; the values follow the member order of Look, so reordering
    // its fields would break these initialisers.
    Look look { Mix(kInk, kDusk, 0.15), kDusk, Mix(kInk, kDusk, 0.4), Hair::Straight, true };
    return look;
}

Look DasomLook() { return { Mix(kAmber, kPink, 0.45), Mix(kAmber, kCream, 0.35), Mix(kTeal, kDusk, 0.3), Hair::Bob }; }

Look ReiLook()
{
    Look look { Mix(kCream, kDusk, 0.18), Mix(kInk, kDusk, 0.25), Mix(kInk, kDusk, 0.1), Hair::TiedBack };
    look.m_Accent = Mix(kDusk, kPink, 0.35);
    return look;
}

Look PlayerLook() { return { Mix(kInk, kAmber, 0.18), Mix(kPink, kDusk, 0.2), Mix(kDusk, kInk, 0.2), Hair::Short }; }

void Person(cairo_t* cr, double x, double base, double height, const Look& look, Facing facing, double lean)
{
    double h = height, lw = LineWidth(h);
    // The head radius is the unit for the widths. For a height of 900, r is 70.2, and the
    // shoulders come 724.5 and the hips 400.5 above base.
    double r = h * 0.078;
    double headY = base - h + r * 1.05;
    double shoulderY = headY + r * 1.45;
    double hipY = shoulderY + h * 0.36;
    double shoulder = r * 1.45, hem = r * 1.6;

    // Legs.
    for (double side : { -1.0, 1.0 }) {
        // Starts 0.4 r above the hip so that the body, painted later, hides the top of the leg; it
        // ends 0.05 r short of base.
        RoundRectPath(cr, x + side * r * 0.55 - r * 0.42, hipY - r * 0.4, r * 0.84, base - hipY + r * 0.35, r * 0.35);
        FillOutlined(cr, look.m_Legs, kLine, lw);
    }
    // Arms hanging a little away from the body (behind its outline), hands at the hem: a round-capped
    // stroke over a wider one in the line colour gives the outlined sleeve.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double side : { -1.0, 1.0 }) {
        double sx = x + side * (shoulder - r * 0.3), sy = shoulderY + r * 0.4;
        double hx = x + side * (shoulder + r * 0.3), hy = shoulderY + h * 0.32;
        // Pass 0 lays the wide line-coloured stroke and pass 1 the narrower sleeve over it,
        // leaving a border of lw on each side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_set_line_width(cr, r * 0.72 + (pass ? 0 : 2 * lw));
            SetColour(cr, pass ? Mix(look.m_Top, kInk, 0.12) : kLine);
            cairo_move_to(cr, sx, sy);
            cairo_curve_to(cr, sx + side * r * 0.45, sy + h * 0.1, hx + side * r * 0.1, hy - h * 0.1, hx, hy);
            cairo_stroke(cr);
        }
        cairo_arc(cr, hx, hy + r * 0.3, r * 0.3, 0, 2 * M_PI);
        FillOutlined(cr, kSkin, kLine, lw);
    }
    cairo_restore(cr);
    // The body: rounded shoulders flaring a little to the hem.
    cairo_move_to(cr, x - shoulder, shoulderY + r * 0.5);
    // Goes clockwise from the left shoulder over the neck to the right hem and back underneath,
    // covering the inner arms and the leg tops.
    cairo_curve_to(cr, x - shoulder, shoulderY - r * 0.1, x - r * 0.5, shoulderY - r * 0.2, x, shoulderY - r * 0.2);
    cairo_curve_to(cr, x + r * 0.5, shoulderY - r * 0.2, x + shoulder, shoulderY - r * 0.1, x + shoulder, shoulderY + r * 0.5);
    cairo_line_to(cr, x + hem, hipY + r * 0.3);
    cairo_curve_to(cr, x + hem, hipY + r * 0.7, x - hem, hipY + r * 0.7, x - hem, hipY + r * 0.3);
    cairo_close_path(cr);
    FillOutlined(cr, look.m_Top, kLine, lw);
    // Soft shading down one side, the second tone of the surface.
    cairo_save(cr);
    cairo_move_to(cr, x + shoulder * 0.35, shoulderY);
    cairo_line_to(cr, x + shoulder, shoulderY + r * 0.5);
    cairo_line_to(cr, x + hem, hipY + r * 0.3);
    cairo_line_to(cr, x + hem * 0.45, hipY + r * 0.55);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(Mix(look.m_Top, kDusk, 0.5), 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // From the front an accent adds both a panel and a band at the neck; from behind only the band
    // shows.
    if (look.m_Accent.A > 0) {
        if (facing == Facing::Front) {
            RoundRectPath(cr, x - r * 0.8, shoulderY + r * 0.9, r * 1.6, hipY - shoulderY + r * 0.1, r * 0.25);
            FillOutlined(cr, look.m_Accent, kLine, lw);
        }
        RoundRectPath(cr, x - r * 0.75, shoulderY - r * 0.3, r * 1.5, r * 0.55, r * 0.27);
        FillOutlined(cr, look.m_Accent, kLine, lw);
    }
    // Neck and head, tilted by the lean.
    FillRoundRect(cr, x - r * 0.3, headY + r * 0.6, r * 0.6, r * 0.8, r * 0.2, Mix(kSkin, kAmber, 0.15));
    cairo_save(cr);
    // Rotates about the chin, (x, headY + r), instead of the origin, so the head code below can
    // ignore the tilt. A positive lean moves the head to the right: with r = 70.2 and lean 0.1 its
    // centre shifts by about 7.
    cairo_translate(cr, x, headY + r);
    cairo_rotate(cr, lean);
    cairo_translate(cr, -x, -(headY + r));
    if (facing == Facing::Front && (look.m_Style == Hair::Bob || look.m_Style == Hair::Wavy)) {
        // Long styles show behind the head first.
        RoundRectPath(cr, x - r * 1.08, headY - r * 0.6, r * 2.16, r * (look.m_Style == Hair::Bob ? 1.75 : 1.4), r * 0.8);
        FillOutlined(cr, look.m_Hair, kLine, lw);
    }
    cairo_arc(cr, x, headY, r, 0, 2 * M_PI);
    // From behind the head itself takes the hair colour, so no skin shows around the hair shape.
    FillOutlined(cr, facing == Facing::Front ? kSkin : look.m_Hair, kLine, lw);
    HairShape(cr, x, headY, r, look, facing, lw);
    if (facing == Facing::Front)
        Face(cr, x, headY, r, look, lw);
    cairo_restore(cr);
}

// The head's centre is 0.72 and its radius 0.26 of size, so the crown is 0.98 above base and the
// ears reach slightly beyond size. Cap, width and colour are set without a save, so a caller that
// strokes afterwards has to set its own.
void Cat(cairo_t* cr, double x, double base, double size, bool scarf)
{
    // Tripling the size gives the small figure a heavier outline: a size of 220 yields 2.97.
    double s = size, lw = LineWidth(s * 3);
    Colour fur = Mix(kDusk, kCream, 0.45), dark = Mix(kDusk, kCream, 0.25), chest = kCream;
    // Tail curling round the feet.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.14);
    SetColour(cr, dark);
    cairo_move_to(cr, x + s * 0.3, base - s * 0.08);
    cairo_curve_to(cr, x + s * 0.75, base - s * 0.05, x + s * 0.8, base - s * 0.45, x + s * 0.55, base - s * 0.55);
    cairo_stroke(cr);
    // Body, chest, head.
    FillEllipse(cr, x, base - s * 0.33, s * 0.38, s * 0.34, fur);
    cairo_arc(cr, x, base - s * 0.33, s * 0.38, 0, 2 * M_PI);
    cairo_set_line_width(cr, lw);
    SetColour(cr, kLine);
    cairo_stroke(cr);
    FillEllipse(cr, x, base - s * 0.3, s * 0.17, s * 0.22, chest);
    double hy = base - s * 0.72, hr = s * 0.26;
    // Ears; the left one torn (a notch at its tip).
    for (double side : { -1.0, 1.0 }) {
        // Both ears are painted before the head circle, which hides their bases.
        cairo_move_to(cr, x + side * hr * 0.95, hy - hr * 0.1);
        if (side < 0) {
            cairo_line_to(cr, x + side * hr * 0.95, hy - hr * 1.05);
            cairo_line_to(cr, x + side * hr * 0.7, hy - hr * 0.85);
            cairo_line_to(cr, x + side * hr * 0.55, hy - hr * 1.1);
        } else {
            cairo_line_to(cr, x + side * hr * 0.85, hy - hr * 1.25);
        }
        cairo_line_to(cr, x + side * hr * 0.2, hy - hr * 0.7);
        cairo_close_path(cr);
        FillOutlined(cr, fur, kLine, lw);
    }
    cairo_arc(cr, x, hy, hr, 0, 2 * M_PI);
    FillOutlined(cr, fur, kLine, lw);
    // Tabby stripes and the gold eyes.
    cairo_set_line_width(cr, hr * 0.1);
    SetColour(cr, dark);
    // The three stripes gather in one path for the single stroke after the loop, drawing closer
    // together towards the eyes.
    for (double dx : { -0.3, 0.0, 0.3 }) {
        cairo_move_to(cr, x + hr * dx, hy - hr * 0.95);
        cairo_line_to(cr, x + hr * dx * 0.8, hy - hr * 0.6);
    }
    cairo_stroke(cr);
    for (double side : { -1.0, 1.0 }) {
        FillEllipse(cr, x + side * hr * 0.4, hy, hr * 0.17, hr * 0.2, kAmber);
        FillEllipse(cr, x + side * hr * 0.4, hy, hr * 0.06, hr * 0.15, kInk);
    }
    FillEllipse(cr, x, hy + hr * 0.3, hr * 0.08, hr * 0.06, kPink);
    if (scarf) {
        RoundRectPath(cr, x - hr * 0.9, hy + hr * 0.75, hr * 1.8, hr * 0.4, hr * 0.2);
        FillOutlined(cr, kTeal, kLine, lw);
    } else {
        RoundRectPath(cr, x - hr * 0.75, hy + hr * 0.8, hr * 1.5, hr * 0.2, hr * 0.1);
        FillOutlined(cr, Mix(kPink, kInk, 0.45), kLine, lw);
        cairo_arc(cr, x, hy + hr * 1.08, hr * 0.14, 0, 2 * M_PI);
        FillOutlined(cr, kAmber, kLine, lw);
    }
}

void Umbrella(cairo_t* cr, double x, double y, double size, Colour canopy)
{
    // y is the level of the rim: the dome rises r above it and the handle reaches 1.3 r below.
    double r = size / 2;
    SetColour(cr, kLine);
    cairo_set_line_width(cr, std::max(2.0, size * 0.015));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + r * 1.3);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
    // Scallops run from right to left because the dome ends at the right rim. For i = 4 the centre
    // is x + 0.8 r and the arc starts at x + r, exactly where the dome stopped; i = 0 ends at x -
    // r. Counting upwards would draw connecting lines across the canopy.
    for (int i = 4; i >= 0; --i) {
        double cx = x - r + r * 0.4 * (i + 0.5);
        // The negative direction from 0 to π passes over the top, so each scallop cuts up into the
        // canopy.
        cairo_arc_negative(cr, cx, y, r * 0.2, 0, M_PI);
    }
    cairo_close_path(cr);
    FillOutlined(cr, canopy, kLine, std::max(1.5, size * 0.01));
    cairo_arc(cr, x, y, r * 0.85, M_PI * 1.15, M_PI * 1.4);
    cairo_set_line_width(cr, r * 0.08);
    SetColour(cr, WithAlpha(kCream, 0.5));
    cairo_stroke(cr);
}

}
