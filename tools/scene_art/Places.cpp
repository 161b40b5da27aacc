/*
 * Paints whole background scenes, one function for each place, on a canvas of w by h with y
 * growing downwards. Each scene is built from back to front: a later shape simply covers an
 * earlier one, so the order of calls is the depth order. Large positions are shares of w and h,
 * while many small details are fixed pixel sizes and do not grow with the canvas. Where a scene
 * uses NightWash, the last lights come after it so that the wash does not cover them. Line width,
 * line cap and source colour carry over from step to step, so each stroke relies on what was set
 * before it. Random details come from fixed seeds, and changing the number or order of draws
 * changes everything drawn later from the same generator.
 */
#include "Places.h"
#include <cmath>

namespace scene_art {

using namespace palette;

namespace {

// Only Night and Storm count as dark; Dusk, Dawn and the other moods take the daylight branches in
// the scenes that ask.
bool IsDark(Mood mood) { return mood == Mood::Night || mood == Mood::Storm; }

// Floor boards seen from above-front: planks with a warm sheen, wider towards the viewer.
void WoodFloor(cairo_t* cr, double w, double top, double h, Colour wood)
{
    // The floor reaches from top to the bottom of the canvas, so h here is the canvas height and
    // not the height of the floor.
    VerticalGradient(cr, 0, top, w, h - top, { { 0, Mix(wood, kInk, 0.25) }, { 1, Mix(wood, kCream, 0.1) } });
    cairo_set_line_width(cr, 3);
    SetColour(cr, WithAlpha(Mix(wood, kInk, 0.5), 0.45));
    // Seventeen joints fan out from the middle: 50 apart at the top and 150 apart at the bottom.
    // The outermost ones start 400 from the centre, so on a canvas wider than 800 the far corners
    // of the floor have no joints.
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, w / 2 + i * 50, top);
        cairo_line_to(cr, w / 2 + i * 150, h);
    }
    cairo_stroke(cr);
    // A dark strip along the top edge hides the line ends and marks where the wall meets the
    // floor.
    FillRect(cr, 0, top, w, 10, Mix(wood, kInk, 0.55));
}

// A pendant lamp hanging from the ceiling at x, its shade at y.
void PendantLamp(cairo_t* cr, double x, double y, double size, bool lit)
{
    // The cord runs from the very top of the canvas, so y alone sets how far the lamp hangs down.
    cairo_set_line_width(cr, 3);
    SetColour(cr, Mix(kInk, kDusk, 0.3));
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
    if (lit)
        Glow(cr, x, y + size * 0.5, size * 3.2, WithAlpha(kAmber, 0.4));
    // The shade is painted after the glow, so the light shows around it and not through it. It
    // widens from 0.4 to 1.2 of size, and the bulb below is centred at 0.58, just under the lower
    // edge at 0.55.
    cairo_move_to(cr, x - size * 0.2, y);
    cairo_line_to(cr, x + size * 0.2, y);
    cairo_line_to(cr, x + size * 0.6, y + size * 0.55);
    cairo_line_to(cr, x - size * 0.6, y + size * 0.55);
    cairo_close_path(cr);
    SetColour(cr, Mix(kTeal, kDusk, 0.35));
    cairo_fill(cr);
    FillEllipse(cr, x, y + size * 0.58, size * 0.28, size * 0.12, lit ? Mix(kCream, kAmber, 0.3) : Mix(kCream, kTeal, 0.3));
}

// Stands on base: the pot rises 0.45 of size above it and the five leaves start from the pot's top
// edge.
void Plant(cairo_t* cr, double x, double base, double size)
{
    FillRoundRect(cr, x - size * 0.3, base - size * 0.45, size * 0.6, size * 0.45, size * 0.1, Mix(kAmber, kPink, 0.35));
    for (int i = 0; i < 5; ++i) {
        // The angle runs from 1.15 to 1.85 pi. With the quarter turn added below, the leaves lean
        // from -63 to +63 degrees, and the middle one (i = 2) comes to a full turn and stands
        // upright.
        double a = M_PI * (1.15 + 0.7 * i / 4.0);
        cairo_save(cr);
        cairo_translate(cr, x, base - size * 0.45);
        cairo_rotate(cr, a + M_PI / 2);
        // The leaf's centre is 0.45 of size up and its half-length 0.42, so it begins 0.03 above
        // the pot and turns about its lower end.
        FillEllipse(cr, 0, -size * 0.45, size * 0.14, size * 0.42, i % 2 ? kTeal : Mix(kTeal, kCream, 0.25));
        cairo_restore(cr);
    }
}

// Stands on base, so callers pass the top of the shelf, desk or counter. The handle is a half
// circle on the right; its arc would be joined by a line to any path still open, so the path must
// be empty on entry.
void Mug(cairo_t* cr, double x, double base, double size, Colour c)
{
    cairo_set_line_width(cr, size * 0.12);
    SetColour(cr, Mix(c, kInk, 0.15));
    cairo_arc(cr, x + size * 0.45, base - size * 0.45, size * 0.22, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
    FillRoundRect(cr, x - size * 0.4, base - size * 0.8, size * 0.8, size * 0.8, size * 0.15, c);
    // The rim is a plain rectangle over the top 12% of size, so it squares off the rounded upper
    // corners of the body.
    FillRect(cr, x - size * 0.4, base - size * 0.8, size * 0.8, size * 0.12, Mix(c, kCream, 0.4));
}

// Sloping roofs of the old quarter close by, for the rooftop: flat shapes in two tones.
void NearRoofs(cairo_t* cr, double w, double top, double h, Mood mood)
{
    // Dusk gets a pink-tinted roof; any other mood falls back to the teal one.
    Colour roofA = mood == Mood::Dusk ? Mix(kDusk, kPink, 0.25) : Mix(kTeal, kDusk, 0.4);
    Colour roofB = Mix(roofA, kInk, 0.25);
    // Both roofs run 10 past the sides and down to h, so no gap shows at the canvas edge. The
    // caller has to cover their lower part with something nearer.
    cairo_move_to(cr, -10, top + 80);
    cairo_line_to(cr, w * 0.35, top);
    cairo_line_to(cr, w * 0.55, top + 90);
    cairo_line_to(cr, w * 0.55, h);
    cairo_line_to(cr, -10, h);
    cairo_close_path(cr);
    SetColour(cr, roofA);
    cairo_fill(cr);
    // The second roof starts at 0.5 w while the first ends at 0.55 w; the overlap keeps the sky
    // from showing between them.
    cairo_move_to(cr, w * 0.5, top + 120);
    cairo_line_to(cr, w * 0.8, top + 40);
    cairo_line_to(cr, w + 10, top + 110);
    cairo_line_to(cr, w + 10, h);
    cairo_line_to(cr, w * 0.5, h);
    cairo_close_path(cr);
    SetColour(cr, roofB);
    cairo_fill(cr);
}

}

// The floor line at 0.7 h anchors the room: wainscot, desk and bed are measured up from it and the
// rug down from it. The mood reaches the window directly and picks the set of lights at the end.
void Room(cairo_t* cr, double w, double h, Mood mood)
{
    double floorTop = h * 0.7;
    VerticalGradient(cr, 0, 0, w, floorTop, { { 0, Mix(kCream, kPink, 0.45) }, { 1, Mix(kCream, kPink, 0.2) } });
    // Wainscot.
    FillRect(cr, 0, floorTop - h * 0.14, w, h * 0.14, Mix(kTeal, kCream, 0.45));
    FillRect(cr, 0, floorTop - h * 0.14, w, 10, Mix(kTeal, kCream, 0.25));
    double wx = w * 0.2, wy = h * 0.14, ww = w * 0.6, wh = h * 0.34;
    Window(cr, wx, wy, ww, wh, mood, kCream);
    // Curtains gathered at the sides.
    for (double side : { -1.0, 1.0 }) {
        double cx = side < 0 ? wx - 40 : wx + ww + 40;
        cairo_move_to(cr, cx - side * 10, wy - 50);
        cairo_curve_to(cr, cx + side * 60, wy + wh * 0.4, cx - side * 40, wy + wh * 0.7, cx + side * 20, wy + wh + 80);
        cairo_line_to(cr, cx + side * 110, wy + wh + 80);
        cairo_curve_to(cr, cx + side * 80, wy + wh * 0.6, cx + side * 130, wy + wh * 0.3, cx + side * 110, wy - 50);
        cairo_close_path(cr);
        SetColour(cr, Mix(kPink, kAmber, 0.15));
        cairo_fill(cr);
    }
    // The rod covers wy - 62 to wy - 46, so it has to follow the curtains to hide their cut tops
    // at wy - 50. It sticks out 90 past the window at each side.
    FillRoundRect(cr, wx - 90, wy - 62, ww + 180, 16, 8, Mix(kAmber, kInk, 0.45));
    // A picture frame and a shelf with a plant.
    FillRoundRect(cr, w * 0.06, h * 0.08, w * 0.11, w * 0.14, 6, Mix(kAmber, kInk, 0.4));
    FillRoundRect(cr, w * 0.07, h * 0.08 + w * 0.01, w * 0.09, w * 0.12, 4, Mix(kTeal, kCream, 0.4));
    WoodFloor(cr, w, floorTop, h, Mix(kAmber, kInk, 0.3));
    // Rug, bed and desk.
    FillEllipse(cr, w * 0.5, floorTop + h * 0.14, w * 0.42, h * 0.07, Mix(kPink, kDusk, 0.15));
    FillEllipse(cr, w * 0.5, floorTop + h * 0.14, w * 0.34, h * 0.05, Mix(kPink, kCream, 0.35));
    // The bed's parts are 0.5 w wide but start at 0.66 w or later, so they run off the right edge
    // and their right-hand corners are cut away. From here each layer lies on the one before:
    // frame, sheet, blanket, then the pillow.
    FillRoundRect(cr, w * 0.66, floorTop - h * 0.12, w * 0.5, h * 0.17, 30, Mix(kAmber, kInk, 0.4));
    FillRoundRect(cr, w * 0.68, floorTop - h * 0.1, w * 0.5, h * 0.1, 30, kCream);
    FillRoundRect(cr, w * 0.7, floorTop - h * 0.05, w * 0.5, h * 0.08, 26, Mix(kPink, kCream, 0.2));
    FillRoundRect(cr, w * 0.74, floorTop - h * 0.135, w * 0.2, h * 0.05, 22, Mix(kCream, kTeal, 0.15));
    double deskTop = floorTop - h * 0.06;
    // Starting at -20 puts the left rounded corners outside the canvas, so the desk seems to go on
    // beyond the picture.
    FillRoundRect(cr, -20, deskTop, w * 0.36, 22, 8, Mix(kAmber, kInk, 0.35));
    // The legs start 20 below deskTop under a top 22 thick; the overlap of 2 leaves no seam.
    FillRect(cr, w * 0.02, deskTop + 20, 18, h * 0.1, Mix(kAmber, kInk, 0.5));
    FillRect(cr, w * 0.28, deskTop + 20, 18, h * 0.1, Mix(kAmber, kInk, 0.5));
    Plant(cr, w * 0.06, deskTop, 70);
    Mug(cr, w * 0.25, deskTop, 34, kTeal);
    // Desk lamp.
    double lx = w * 0.17, ly = deskTop - 130;
    cairo_set_line_width(cr, 8);
    SetColour(cr, Mix(kInk, kDusk, 0.3));
    // The lamp's arm is an open path of two segments, from the desk top up to the shade that is
    // filled over its end next.
    cairo_move_to(cr, lx - 20, deskTop);
    cairo_line_to(cr, lx - 30, ly + 50);
    cairo_line_to(cr, lx, ly + 10);
    cairo_stroke(cr);
    cairo_move_to(cr, lx - 30, ly);
    cairo_line_to(cr, lx + 30, ly - 10);
    cairo_line_to(cr, lx + 55, ly + 45);
    cairo_line_to(cr, lx - 10, ly + 55);
    cairo_close_path(cr);
    SetColour(cr, kAmber);
    cairo_fill(cr);
    // Either branch comes last because its lights fall on the finished furniture. In the dark one
    // the wash has to be first, or it would dim the lights as well.
    if (IsDark(mood)) {
        NightWash(cr, w, h, 0.62);
        // These positions follow the desk lamp: a pool on the desk top, a weaker and flatter one
        // on the floor, and a small bright spot at the mouth of the shade. Moving lx or ly moves
        // the lamp's own lights with it.
        AddLight(cr, lx + 15, deskTop - 10, 360, 260, WithAlpha(kAmber, 0.75));
        AddLight(cr, lx + 40, floorTop + h * 0.08, 300, 90, WithAlpha(kAmber, 0.4));
        AddLight(cr, lx + 15, ly + 60, 60, 40, WithAlpha(kCream, 0.9));
        AddLight(cr, w * 0.5, wy + wh * 0.4, ww * 0.6, wh * 0.6, WithAlpha(Mix(kTeal, kCream, 0.5), 0.25));
    } else {
        // Sunlight falling through the window onto the floor.
        AddLight(cr, w * 0.5, floorTop + h * 0.1, w * 0.5, h * 0.09, WithAlpha(kCream, 0.45));
        AddLight(cr, w * 0.5, wy + wh * 0.5, ww * 0.7, wh * 0.7, WithAlpha(kCream, 0.3));
    }
}

// The counter at 0.66 h splits the picture: walls, window and shelves are above it, and its front
// fills the rest. Things on the counter use counterTop - 30 as their base, which is the upper face
// of the slab.
void Cafe(cairo_t* cr, double w, double h, Mood mood)
{
    bool dark = IsDark(mood);
    double counterTop = h * 0.66;
    VerticalGradient(cr, 0, 0, w, counterTop, { { 0, Mix(kAmber, kCream, 0.55) }, { 1, Mix(kCream, kAmber, 0.2) } });
    // Brick-tone lower wall and a window onto the street at the left.
    FillRect(cr, 0, h * 0.46, w, counterTop - h * 0.46, Mix(kPink, kAmber, 0.45));
    Window(cr, w * 0.06, h * 0.15, w * 0.34, h * 0.26, mood == Mood::Dawn ? Mood::Dawn : mood, Mix(kTeal, kDusk, 0.3));
    // Shelves of jars and cups behind the counter.
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The shelves lie at 0.18, 0.27 and 0.36 h, and sy is the upper face on which the jars and
        // cups stand.
        double sy = h * (0.18 + shelf * 0.09);
        FillRoundRect(cr, w * 0.5, sy, w * 0.46, 14, 5, Mix(kAmber, kInk, 0.45));
        for (int i = 0; i < 5; ++i) {
            double cx = w * 0.54 + i * w * 0.085;
            // Adding the shelf number shifts the three colours by one place on each row, so equal
            // colours do not stack: column 0 is teal, then cream, then pink going down.
            Colour c = (i + shelf) % 3 == 0 ? kTeal : (i + shelf) % 3 == 1 ? kCream : Mix(kPink, kCream, 0.3);
            if (shelf == 0)
                FillRoundRect(cr, cx - 16, sy - 54, 32, 54, 8, WithAlpha(Mix(c, kCream, 0.3), 0.9));
            else
                Mug(cr, cx, sy, 36, c);
        }
    }
    // Chalkboard menu (shapes only: the words are the player's to imagine).
    FillRoundRect(cr, w * 0.52, h * 0.02, w * 0.42, h * 0.1, 10, Mix(kAmber, kInk, 0.45));
    // The chalk lines that follow alternate between 0.2 w and 0.25 w, which gives them the ragged
    // look of writing. They lie from 0.04 h to about 0.091 h, inside this dark board, which ends
    // at 0.113 h.
    FillRoundRect(cr, w * 0.54, h * 0.028, w * 0.38, h * 0.085, 6, Mix(kDusk, kInk, 0.3));
    for (int i = 0; i < 4; ++i)
        FillRoundRect(cr, w * 0.57, h * 0.04 + i * h * 0.017, w * (0.2 + 0.05 * (i % 2)), 6, 3, WithAlpha(kCream, 0.7));
    // The counter with its espresso machine and cups.
    FillRect(cr, 0, counterTop, w, h - counterTop, Mix(kTeal, kDusk, 0.35));
    // The slab begins 30 above counterTop and is 44 thick, so it overlaps the counter front by 14.
    // It also runs 20 past each side, which puts its rounded corners out of view.
    FillRoundRect(cr, -20, counterTop - 30, w + 40, 44, 10, Mix(kAmber, kInk, 0.35));
    FillRect(cr, -20, counterTop - 30, w + 40, 10, Mix(kAmber, kCream, 0.2));
    // Six grooves split the front evenly. Each is as tall as the whole front but starts 40 lower,
    // so its end falls below the canvas and is clipped.
    for (int i = 0; i < 6; ++i)
        FillRect(cr, i * w / 6 + 30, counterTop + 40, 8, h - counterTop, WithAlpha(kInk, 0.15));
    // The espresso machine: a rounded body, a gauge, two group heads with their handles, a steam wand.
    double mx = w * 0.68, my = counterTop - 30;
    FillRoundRect(cr, mx - 120, my - 190, 240, 190, 24, Mix(kCream, kDusk, 0.18));
    FillRoundRect(cr, mx - 120, my - 190, 240, 40, 20, Mix(kCream, kDusk, 0.32));
    FillRect(cr, mx - 120, my - 60, 240, 12, Mix(kCream, kDusk, 0.4));
    FillEllipse(cr, mx, my - 120, 22, 22, kCream);
    FillEllipse(cr, mx, my - 120, 16, 16, Mix(kCream, kAmber, 0.3));
    for (double side : { -1.0, 1.0 }) {
        double gx = mx + side * 70;
        FillRoundRect(cr, gx - 22, my - 100, 44, 22, 6, Mix(kInk, kDusk, 0.35));
        FillRoundRect(cr, gx + side * 10 - 8, my - 92, 16, 8, 4, Mix(kInk, kDusk, 0.35));
        FillRoundRect(cr, gx + side * 18, my - 94, side * 56, 12, 6, Mix(kInk, kDusk, 0.2));
    }
    cairo_set_line_width(cr, 7);
    // The round cap is not reset, so the mug handles and lamp cords drawn after this also get
    // round ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Mix(kCream, kDusk, 0.45));
    cairo_move_to(cr, mx + 110, my - 130);
    cairo_curve_to(cr, mx + 150, my - 120, mx + 150, my - 70, mx + 140, my - 40);
    cairo_stroke(cr);
    Mug(cr, mx - 70, my, 34, kCream);
    Mug(cr, w * 0.2, counterTop - 30, 44, kPink);
    Mug(cr, w * 0.3, counterTop - 30, 36, kCream);
    // The shares of w at which the lamps hang. The middle one is lower, at 0.1 h against 0.07 h,
    // and the comparison with 0.5 is reliable because the value is copied from this list
    // unchanged.
    double lamps[] = { 0.2, 0.5, 0.8 };
    for (double lx : lamps)
        PendantLamp(cr, w * lx, h * (lx == 0.5 ? 0.1 : 0.07), 90, true);
    if (dark) {
        NightWash(cr, w, h, 0.55);
        for (double lx : lamps) {
            // The bulb of a lamp of size 90 sits 0.58 * 90, about 52, below its y, so adding 55
            // puts the light on it. The height rule is repeated from the PendantLamp call and has
            // to change together with it.
            double ly = h * (lx == 0.5 ? 0.1 : 0.07) + 55;
            AddLight(cr, w * lx, ly, 200, 200, WithAlpha(kAmber, 0.7));
            AddLight(cr, w * lx, ly, 50, 22, WithAlpha(kCream, 0.9));
        }
        AddLight(cr, w * 0.5, counterTop - 20, w * 0.6, 80, WithAlpha(kAmber, 0.45));
    } else {
        // By day the lamps still glow, but at half the strength and with no bright core; the
        // window's light is tinted pink at dawn.
        for (double lx : lamps)
            AddLight(cr, w * lx, h * (lx == 0.5 ? 0.1 : 0.07) + 55, 130, 130, WithAlpha(kAmber, 0.35));
        AddLight(cr, w * 0.23, h * 0.3, w * 0.35, h * 0.2, WithAlpha(mood == Mood::Dawn ? kPink : kCream, 0.35));
    }
}

// Builds the view down a street in layers: pavement, sky and sea first, then the road, then five
// houses on each side, and the lamps last. Apart from Sky, the scene knows just two states, dark
// or not, so Dawn and Dusk share the daytime colours here.
void Street(cairo_t* cr, double w, double h, Mood mood)
{
    bool dark = IsDark(mood);
    double horizon = h * 0.36;
    // Pavement under everything, seen where the houses stop short of the road.
    FillRect(cr, 0, 0, w, h, dark ? Mix(kDusk, kInk, 0.45) : Mix(kCream, kDusk, 0.35));
    Sky(cr, w, horizon + 10, mood);
    if (dark) {
        Stars(cr, w, horizon * 0.8, 60, 7);
        Moon(cr, w * 0.75, h * 0.09, 34);
    } else {
        Clouds(cr, w, h * 0.12, 0.8, WithAlpha(kCream, 0.95), 3);
    }
    Sea(cr, w, horizon, h * 0.45, dark ? Mood::Night : Mood::Day, w * 0.5);
    // The road falling towards the water: a wide trapezoid with steps of cobbles.
    cairo_move_to(cr, w * 0.42, h * 0.45);
    cairo_line_to(cr, w * 0.58, h * 0.45);
    cairo_line_to(cr, w * 1.1, h);
    cairo_line_to(cr, -w * 0.1, h);
    cairo_close_path(cr);
    cairo_pattern_t* road = cairo_pattern_create_linear(0, h * 0.45, 0, h);
    Colour roadFar = dark ? Mix(kDusk, kTeal, 0.2) : Mix(kCream, kDusk, 0.25), roadNear = dark ? Mix(kDusk, kInk, 0.3) : Mix(kCream, kAmber, 0.25);
    cairo_pattern_add_color_stop_rgb(road, 0, roadFar.R, roadFar.G, roadFar.B);
    cairo_pattern_add_color_stop_rgb(road, 1, roadNear.R, roadNear.G, roadNear.B);
    cairo_set_source(cr, road);
    cairo_fill(cr);
    cairo_pattern_destroy(road);
    // The step grows with t (0.02, about 0.052, about 0.086), so the rows spread out towards the
    // viewer. They also thicken, from about 2 to almost 7.
    for (double t = 0.02; t < 1; t += 0.03 + t * 0.08) {
        double y = h * 0.45 + (h * 0.55) * t;
        // Repeats the road's own edges: half the width is 0.08 w at the far end and 0.6 w at the
        // near end. If the trapezoid changes, these numbers have to follow.
        double half = w * (0.08 + 0.52 * t);
        FillRect(cr, w / 2 - half, y, half * 2, 2 + 5 * t, WithAlpha(dark ? kInk : Mix(kDusk, kCream, 0.4), 0.35));
    }
    // Houses on both sides, their walls in one-point perspective towards the end of the street: a
    // wall spans depths d0 (near, 1 = the picture's edge) to d1, its roof and foot lines meet at the
    // vanishing point, and every window and door is a quad on the wall.
    const double vx = w / 2, vy = h * 0.4;
    // Six depths bound five houses, and neighbours share a value, so the walls meet without a gap.
    // The distances shrink from 0.49 to 0.06, which makes houses of equal depth look farther away.
    const double depths[] = { 1.15, 0.66, 0.42, 0.28, 0.19, 0.13 };
    const Colour walls[] = { Mix(kCream, kPink, 0.35), Mix(kTeal, kCream, 0.5), Mix(kAmber, kCream, 0.5), Mix(kPink, kCream, 0.5), Mix(kCream, kTeal, 0.2) };
    // One generator serves both sides, left first, with one draw for each house. An extra draw on
    // the left would change the heights on the right.
    Random houses(5);
    for (double side : { -1.0, 1.0 }) {
        for (int i = 0; i < 5; ++i) {
            double d0 = depths[i], d1 = depths[i + 1];
            double rise = h * houses.Range(0.32, 0.5);
            // A point on the wall: u from the near edge (0) to the far edge (1), v from roof (0) to foot (1).
            auto at = [&](double u, double v, double& x, double& y) {
                // Depth is linear in u, and x depends on depth alone, so wall edges stay straight
                // and houses on one side do not overlap. At d = 1 the foot is at 0.4 h + 0.6 h,
                // the bottom of the canvas. At d = 0.13 it is at 0.478 h and 0.173 w from the
                // middle. As d nears 0, x tends to 0.1 w on either side of the middle.
                double d = d0 + (d1 - d0) * u;
                x = vx + side * w * (0.1 + 0.56 * d);
                y = vy + ((h * 0.6) * v - rise * (1 - v)) * d;
            };
            // Fills a patch of wall given in shares of the wall, so windows and doors get the same
            // perspective as the wall without any sums of their own.
            auto quad = [&](double u0, double u1, double v0, double v1, Colour c) {
                double x, y;
                at(u0, v0, x, y), cairo_move_to(cr, x, y);
                at(u1, v0, x, y), cairo_line_to(cr, x, y);
                at(u1, v1, x, y), cairo_line_to(cr, x, y);
                at(u0, v1, x, y), cairo_line_to(cr, x, y);
                cairo_close_path(cr);
                SetColour(cr, c);
                cairo_fill(cr);
            };
            // The right side starts two colours later, so houses facing each other differ: the
            // nearest pair uses entries 0 and 2.
            Colour wall = walls[(i + (side > 0 ? 2 : 0)) % 5];
            if (dark)
                wall = Mix(wall, kDusk, 0.7);
            // The whole wall goes first, then the roof band over its top 5% and the plinth over
            // its lowest 7%. The windows and doors that follow lie on top.
            quad(0, 1, 0, 1, wall);
            quad(0, 1, 0, 0.05, dark ? Mix(kDusk, kInk, 0.5) : Mix(kTeal, kDusk, 0.4));
            quad(0, 1, 0.93, 1, Mix(wall, kInk, 0.25));
            bool shop = i % 2 == 0;
            for (int k = 0; k < 2; ++k) {
                // The two windows cover 0.12 to 0.42 and 0.58 to 0.88 of the wall, so the same
                // margin of 0.12 is left at both ends.
                double u0 = 0.12 + 0.46 * k, u1 = u0 + 0.3;
                // At night exactly one window in each house is lit: the nearer one when i is even,
                // the farther one when it is odd.
                bool lit = dark && (k + i) % 2 == 0;
                Colour glass = lit ? Mix(kAmber, kCream, 0.3) : dark ? Mix(kDusk, kInk, 0.3) : Mix(kTeal, kCream, 0.45);
                quad(u0, u1, 0.14, 0.34, glass);
                quad(u0 - 0.03, u1 + 0.03, 0.34, 0.37, Mix(wall, kInk, 0.3));
                if (lit) {
                    double x, y;
                    at((u0 + u1) / 2, 0.24, x, y);
                    // Scaling by d0 shrinks the light with distance: its horizontal size is 0.138
                    // w at the nearest house and about 0.023 w at the last.
                    AddLight(cr, x, y, w * 0.12 * d0, h * 0.06 * d0, WithAlpha(kAmber, 0.5));
                }
            }
            // A shop front with its awning, or a plain door.
            if (shop) {
                // Houses 0, 2 and 4 are shops. The awning is teal on 0 and 4 and pinkish on 2;
                // below it are a wide window and, from 0.68, a door.
                quad(0.1, 0.9, 0.55, 0.62, i % 4 == 0 ? kTeal : Mix(kPink, kAmber, 0.3));
                quad(0.16, 0.62, 0.64, 0.93, dark ? Mix(kAmber, kCream, 0.25) : Mix(kTeal, kCream, 0.35));
                quad(0.68, 0.86, 0.66, 0.93, Mix(kAmber, kInk, 0.45));
            } else {
                quad(0.38, 0.62, 0.62, 0.93, dark ? Mix(kAmber, kCream, 0.3) : Mix(kAmber, kInk, 0.45));
            }
            if (dark) {
                double x, y;
                // This point lies low on the wall, near the shop window or door, so at night a
                // faint light falls there on every house whether or not it is a shop.
                at(0.4, 0.8, x, y);
                AddLight(cr, x, y, w * 0.2 * d0, h * 0.08 * d0, WithAlpha(kAmber, 0.35));
            }
        }
    }
    StreetLamp(cr, w * 0.14, h * 0.9, h * 0.32, dark);
    // The second lamp stands higher in the picture and gets less than half the height of the
    // first, which reads as distance.
    StreetLamp(cr, w * 0.76, h * 0.62, h * 0.15, dark);
    if (!dark)
        AddLight(cr, w * 0.5, h * 0.4, w * 0.6, h * 0.12, WithAlpha(kCream, 0.3));
}

// Paints an evening view from a roof. The mood reaches just the sky and the nearer roofs; the sea
// and the town are fixed to Dusk, and the sun and its light are drawn for every mood.
void Rooftop(cairo_t* cr, double w, double h, Mood mood)
{
    double horizon = h * 0.5;
    Sky(cr, w, horizon + 20, mood);
    Sun(cr, w * 0.3, horizon - 40, 60, kAmber);
    Clouds(cr, w, h * 0.16, 0.9, WithAlpha(Mix(kPink, kCream, 0.4), 0.85), 11);
    Clouds(cr, w, h * 0.3, 0.6, WithAlpha(Mix(kPink, kAmber, 0.3), 0.7), 12);
    Sea(cr, w, horizon, h * 0.56, Mood::Dusk, w * 0.3);
    // The old quarter below, seen from above: smaller and paler than from the street.
    cairo_save(cr);
    // Shrinks the town's details to 60%. The arguments are divided by 0.6 to cancel the scale, so
    // w / 0.6 comes out as w and 0.7 h / 0.6 as 0.7 h. Without the restore, everything after it
    // would shrink too.
    cairo_scale(cr, 0.6, 0.6);
    Town(cr, w / 0.6, h * 0.7 / 0.6, h * 0.2 / 0.6, Mood::Dusk, 21);
    cairo_restore(cr);
    // These roofs run to the bottom of the canvas; the flat roof painted next covers them from
    // 0.74 h down.
    NearRoofs(cr, w, h * 0.64, h, mood);
    // The flat roof we stand on, with its railing, a water tank and pots.
    double floorTop = h * 0.74;
    VerticalGradient(cr, 0, floorTop, w, h - floorTop, { { 0, Mix(kPink, kDusk, 0.45) }, { 1, Mix(kDusk, kInk, 0.15) } });
    // Tiles of the flat roof, their joints running to the horizon.
    cairo_set_line_width(cr, 3);
    SetColour(cr, WithAlpha(kInk, 0.18));
    for (int i = -10; i <= 10; ++i) {
        cairo_move_to(cr, w / 2 + i * 60, floorTop);
        cairo_line_to(cr, w / 2 + i * 200, h);
    }
    // The cross joints start at 0.06 of the floor's height and spread out towards the viewer:
    // 0.06, about 0.117, about 0.181.
    for (double t = 0.06; t < 1; t += 0.05 + t * 0.12) {
        cairo_move_to(cr, 0, floorTop + (h - floorTop) * t);
        cairo_line_to(cr, w, floorTop + (h - floorTop) * t);
    }
    // All joints are stroked as a single path, so the see-through lines do not turn darker where
    // they cross.
    cairo_stroke(cr);
    // The parapet covers 12 above and below the roof's edge and so hides the upper ends of the
    // joints. The posts that follow end at floorTop - 10, on top of it.
    FillRect(cr, 0, floorTop - 12, w, 24, Mix(kCream, kPink, 0.35));
    cairo_set_line_width(cr, 8);
    SetColour(cr, Mix(kDusk, kInk, 0.3));
    cairo_move_to(cr, 0, floorTop - 90);
    cairo_line_to(cr, w, floorTop - 90);
    // A post every 70 from x = 20, so their number grows with the width while the spacing stays
    // the same.
    for (double x = 20; x < w; x += 70) {
        cairo_move_to(cr, x, floorTop - 90);
        cairo_line_to(cr, x, floorTop - 10);
    }
    cairo_stroke(cr);
    LanternString(cr, -20, h * 0.52, w + 20, h * 0.56, 90, 9, 26);
    // The water tank on its legs, with bands and a ladder.
    double tx = w * 0.72;
    // The legs reach from floorTop - 60 to floorTop + 10. The tank's body ends at floorTop - 50
    // and is painted next, so it covers their upper 10.
    FillRect(cr, tx + 20, floorTop - 60, 14, 70, Mix(kInk, kDusk, 0.3));
    FillRect(cr, tx + 136, floorTop - 60, 14, 70, Mix(kInk, kDusk, 0.3));
    FillRoundRect(cr, tx, floorTop - 260, 170, 210, 40, Mix(kTeal, kDusk, 0.45));
    FillRoundRect(cr, tx + 110, floorTop - 250, 50, 190, 24, WithAlpha(Mix(kTeal, kPink, 0.4), 0.5));
    FillEllipse(cr, tx + 85, floorTop - 258, 85, 22, Mix(kTeal, kPink, 0.25));
    // The values are shares of the body's height of 210, so the bands lie 73.5 and 147 below its
    // top and move if the body does.
    for (double y : { 0.35, 0.7 })
        FillRect(cr, tx, floorTop - 260 + 210 * y, 170, 8, Mix(kDusk, kInk, 0.3));
    Plant(cr, w * 0.1, floorTop + 70, 120);
    Plant(cr, w * 0.25, floorTop + 40, 80);
    AddLight(cr, w * 0.3, horizon, w * 0.7, h * 0.2, WithAlpha(kAmber, 0.35));
}

// The hall stands between top and base, and the courtyard fills everything below base. The mood
// goes to Sky alone; the remaining colours are daylight ones for any mood.
void Campus(cairo_t* cr, double w, double h, Mood mood)
{
    Sky(cr, w, h * 0.62, mood);
    Clouds(cr, w, h * 0.1, 0.9, WithAlpha(kCream, 0.95), 31);
    // Hedges behind the courtyard at both sides of the hall.
    FillRoundRect(cr, -20, h * 0.52, w + 40, h * 0.1, 40, Mix(kTeal, kDusk, 0.2));
    // The main hall: a wide façade with arches and a round window under a gable.
    double top = h * 0.2, base = h * 0.6;
    Colour stone = Mix(kCream, kAmber, 0.25), shade = Mix(stone, kDusk, 0.25);
    // The gable goes in before the wall. Its lower edge at top + 60 lies 20 below the wall's upper
    // edge, so no sky shows between them.
    cairo_move_to(cr, w * 0.1, top + 60);
    cairo_line_to(cr, w * 0.5, top - 90);
    cairo_line_to(cr, w * 0.9, top + 60);
    cairo_close_path(cr);
    SetColour(cr, Mix(kTeal, kDusk, 0.3));
    cairo_fill(cr);
    FillRect(cr, w * 0.12, top + 40, w * 0.76, base - top - 40, stone);
    FillRect(cr, w * 0.12, top + 40, w * 0.76, 18, shade);
    FillEllipse(cr, w * 0.5, top + 10, 46, 46, Mix(kTeal, kCream, 0.3));
    FillEllipse(cr, w * 0.5, top + 10, 34, 34, Mix(kTeal, kCream, 0.6));
    for (int i = 0; i < 4; ++i) {
        // The arches start at 0.2, 0.38, 0.56 and 0.74 w and are 0.12 w wide, so the last ends at
        // 0.86 w, inside the wall that ends at 0.88 w.
        double ax = w * (0.2 + 0.18 * i), aw = w * 0.12;
        cairo_move_to(cr, ax, base);
        cairo_line_to(cr, ax, base - 150);
        // With y pointing down, going from pi to 2 pi passes over the top from left to right. The
        // radius is half the arch's width, so the curve meets both uprights exactly.
        cairo_arc(cr, ax + aw / 2, base - 150, aw / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, ax + aw, base);
        cairo_close_path(cr);
        SetColour(cr, Mix(kDusk, kTeal, 0.3));
        cairo_fill(cr);
        // The upper window is inset by 8 at each side and so stays centred over its arch.
        FillRoundRect(cr, ax + 8, top + 90, aw - 16, 90, 10, Mix(kTeal, kCream, 0.45));
    }
    // The courtyard: a lawn, a path, blossom and green trees, a bench.
    VerticalGradient(cr, 0, base, w, h - base, { { 0, Mix(kTeal, kCream, 0.35) }, { 1, Mix(kTeal, kDusk, 0.25) } });
    // The path widens from 0.16 w at the hall to 0.7 w at the bottom edge. It is painted before
    // the trees and the bench, so they can stand over it.
    cairo_move_to(cr, w * 0.42, base);
    cairo_line_to(cr, w * 0.58, base);
    cairo_line_to(cr, w * 0.85, h);
    cairo_line_to(cr, w * 0.15, h);
    cairo_close_path(cr);
    SetColour(cr, Mix(kCream, kAmber, 0.3));
    cairo_fill(cr);
    Tree(cr, w * 0.08, base + 40, 230, Mix(kPink, kCream, 0.15));
    Tree(cr, w * 0.92, base + 60, 260, kTeal);
    FillRoundRect(cr, w * 0.62, base + 120, 150, 20, 8, Mix(kAmber, kInk, 0.4));
    FillRoundRect(cr, w * 0.62, base + 80, 150, 16, 8, Mix(kAmber, kInk, 0.3));
    FillRect(cr, w * 0.64, base + 140, 10, 40, Mix(kInk, kDusk, 0.3));
    FillRect(cr, w * 0.62 + 130, base + 140, 10, 40, Mix(kInk, kDusk, 0.3));
    AddLight(cr, w * 0.5, h * 0.2, w * 0.7, h * 0.2, WithAlpha(kCream, 0.35));
}

// Three shelves and the window fill the wall down to the floor at 0.7 h. The light is laid over
// the finished room, with the table lamp's own light last of all.
void Library(cairo_t* cr, double w, double h, Mood mood)
{
    VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kDusk, kAmber, 0.35) }, { 1, Mix(kAmber, kInk, 0.5) } });
    // The arched window in the middle, light pouring in.
    double wx = w * 0.3, ww = w * 0.4, wy = h * 0.1, wh = h * 0.4;
    cairo_save(cr);
    cairo_move_to(cr, wx, wy + wh);
    // The sides stop ww / 2 below wy and the arc has that same radius, so the top of the arch
    // touches wy exactly. This needs wh to be larger than ww / 2.
    cairo_line_to(cr, wx, wy + ww / 2);
    cairo_arc(cr, wx + ww / 2, wy + ww / 2, ww / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, wx + ww, wy + wh);
    cairo_close_path(cr);
    // The clip is set before the origin moves, because the arch is given in canvas coordinates
    // while the sky is drawn from 0, 0. The restore ends both, so the window bars after it are
    // drawn in canvas coordinates.
    cairo_clip(cr);
    cairo_translate(cr, wx, wy);
    Sky(cr, ww, wh, mood);
    Clouds(cr, ww, wh * 0.35, 0.4, WithAlpha(kCream, 0.9), 41);
    cairo_restore(cr);
    cairo_set_line_width(cr, 10);
    SetColour(cr, Mix(kAmber, kInk, 0.5));
    cairo_move_to(cr, wx + ww / 2, wy);
    cairo_line_to(cr, wx + ww / 2, wy + wh);
    cairo_move_to(cr, wx, wy + wh * 0.55);
    cairo_line_to(cr, wx + ww, wy + wh * 0.55);
    cairo_stroke(cr);
    BookShelf(cr, 0, h * 0.04, w * 0.27, h * 0.66, 120, 51);
    BookShelf(cr, w * 0.73, h * 0.04, w * 0.27, h * 0.66, 120, 52);
    // The height left between the window and the floor is 0.2 h - 20, so this shelf ends on the
    // same line as the tall ones: 0.04 h + 0.66 h is also 0.7 h.
    BookShelf(cr, wx, wy + wh + 20, ww, h * 0.7 - wy - wh - 20, 110, 53);
    WoodFloor(cr, w, h * 0.7, h, Mix(kAmber, kInk, 0.4));
    // The reading table and its green lamp.
    FillRoundRect(cr, w * 0.1, h * 0.78, w * 0.8, 30, 10, Mix(kAmber, kInk, 0.3));
    FillRect(cr, w * 0.15, h * 0.78 + 28, 20, h * 0.12, Mix(kAmber, kInk, 0.5));
    FillRect(cr, w * 0.82, h * 0.78 + 28, 20, h * 0.12, Mix(kAmber, kInk, 0.5));
    // The books are stacked by their heights: the lower one is 18 thick and rests on the table,
    // and the next starts 32 up, which is 18 + 14.
    FillRoundRect(cr, w * 0.25, h * 0.78 - 18, 120, 18, 4, Mix(kPink, kDusk, 0.3));
    FillRoundRect(cr, w * 0.27, h * 0.78 - 32, 100, 14, 4, kTeal);
    double lx = w * 0.7;
    FillRect(cr, lx - 4, h * 0.78 - 100, 8, 100, Mix(kAmber, kInk, 0.2));
    FillEllipse(cr, lx, h * 0.78 - 100, 60, 24, kTeal);
    AddLight(cr, w * 0.5, wy + wh * 0.6, ww, wh * 0.8, WithAlpha(kCream, 0.4));
    // Light shafts from the window to the floor.
    cairo_save(cr);
    // SCREEN can only lighten what is below, so the beam does not turn dark wood milky as a plain
    // cream layer would. The restore brings back the normal operator for what follows.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    cairo_move_to(cr, wx, wy + wh * 0.3);
    cairo_line_to(cr, wx + ww, wy + wh * 0.3);
    cairo_line_to(cr, w * 0.95, h);
    cairo_line_to(cr, w * 0.25, h);
    cairo_close_path(cr);
    // The gradient starts at the window's top, but the beam starts lower, at 0.22 h, where the
    // alpha has already dropped from 0.28 to about 0.24. It reaches 0 at the bottom, so the beam
    // has no visible end.
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, wy, 0, h);
    cairo_pattern_add_color_stop_rgba(beam, 0, kCream.R, kCream.G, kCream.B, 0.28);
    cairo_pattern_add_color_stop_rgba(beam, 1, kCream.R, kCream.G, kCream.B, 0);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    cairo_restore(cr);
    AddLight(cr, lx, h * 0.78 - 60, 180, 90, WithAlpha(kAmber, 0.5));
}

// Paints a wet, misty park under a lamp that is lit in every mood, since the mood goes to Sky
// alone. The hills and far trees carry more cream than the near trees, which makes them look hazy.
void Park(cairo_t* cr, double w, double h, Mood mood)
{
    double ground = h * 0.56;
    Sky(cr, w, ground + 20, mood);
    Clouds(cr, w, h * 0.08, 1.2, WithAlpha(Mix(kDusk, kCream, 0.45), 0.9), 61);
    Clouds(cr, w, h * 0.2, 0.8, WithAlpha(Mix(kDusk, kCream, 0.6), 0.8), 62);
    // Far hills and trees in the mist.
    FillEllipse(cr, w * 0.2, ground + 20, w * 0.6, 140, Mix(kTeal, kCream, 0.3));
    FillEllipse(cr, w * 0.85, ground + 30, w * 0.5, 120, Mix(kTeal, kCream, 0.2));
    for (int i = 0; i < 6; ++i)
        Tree(cr, w * (0.05 + 0.18 * i), ground + 10, 140, Mix(kTeal, kCream, 0.15));
    VerticalGradient(cr, 0, ground, w, h - ground, { { 0, Mix(kTeal, kDusk, 0.25) }, { 1, Mix(kTeal, kDusk, 0.5) } });
    // A wet path shining in the lamp's light, with puddles.
    cairo_move_to(cr, w * 0.45, ground);
    // The right edge runs down and the left edge back up, each with its own curve. The path so
    // winds while it widens from 0.05 w at the far end to 0.55 w at the bottom.
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.8, h * 0.8, w * 0.6, h);
    cairo_line_to(cr, w * 0.05, h);
    cairo_curve_to(cr, w * 0.35, h * 0.8, w * 0.1, h * 0.7, w * 0.4, ground);
    cairo_close_path(cr);
    SetColour(cr, Mix(kDusk, kCream, 0.45));
    cairo_fill(cr);
    FillEllipse(cr, w * 0.38, h * 0.78, 110, 22, Mix(kTeal, kCream, 0.55));
    FillEllipse(cr, w * 0.3, h * 0.9, 140, 28, Mix(kTeal, kCream, 0.5));
    Tree(cr, w * 0.88, ground + 160, 300, kTeal);
    Tree(cr, w * 0.05, ground + 120, 260, Mix(kTeal, kDusk, 0.2));
    // A bench under the lamp.
    double bx = w * 0.6, by = ground + 140;
    FillRoundRect(cr, bx, by, 200, 18, 8, Mix(kAmber, kInk, 0.35));
    FillRoundRect(cr, bx, by - 50, 200, 16, 8, Mix(kAmber, kInk, 0.25));
    FillRect(cr, bx + 16, by + 16, 10, 44, Mix(kInk, kDusk, 0.3));
    FillRect(cr, bx + 174, by + 16, 10, 44, Mix(kInk, kDusk, 0.3));
    StreetLamp(cr, w * 0.55, ground + 200, h * 0.22, true);
    RainStreaks(cr, w, h, 220, 60, kCream, 63);
    // The wash comes after the lamp and the rain, so it tones them down together with the rest.
    NightWash(cr, w, h, 0.18);
    // Lies on the first puddle, at the same centre and slightly larger (120 by 24 against 110 by
    // 22), so the puddle seems to mirror the lamp. It has to move with the puddle.
    AddLight(cr, w * 0.38, h * 0.78, 120, 24, WithAlpha(kAmber, 0.4));
}

// Storm is the one mood with a branch of its own. For every other mood the sea is drawn as Sunset
// and a low sun is added, whatever the sky shows.
void Seaside(cairo_t* cr, double w, double h, Mood mood)
{
    bool storm = mood == Mood::Storm;
    double horizon = h * 0.46;
    Sky(cr, w, horizon + 10, mood);
    if (storm) {
        Clouds(cr, w, h * 0.06, 1.4, Mix(kDusk, kInk, 0.35), 71);
        Clouds(cr, w, h * 0.18, 1.1, Mix(kDusk, kTeal, 0.25), 72);
        Clouds(cr, w, h * 0.3, 0.9, Mix(kDusk, kCream, 0.2), 73);
    } else {
        Clouds(cr, w, h * 0.12, 0.9, WithAlpha(Mix(kPink, kCream, 0.4), 0.8), 74);
        Clouds(cr, w, h * 0.27, 0.7, WithAlpha(Mix(kPink, kAmber, 0.4), 0.75), 75);
        Sun(cr, w * 0.5, horizon - 10, 80, kAmber);
    }
    Sea(cr, w, horizon, h * 0.76, storm ? Mood::Storm : Mood::Sunset, w * 0.5);
    if (storm) {
        // White crests of the waves rolling in.
        Random random(76);
        for (int i = 0; i < 26; ++i) {
            double x = random.Range(-40, w), y = random.Range(horizon + 20, h * 0.7);
            // Crests grow towards the viewer: the factor is a little above 0.4 at the horizon and
            // 1.2 at 0.7 h, where a crest is 72 by 10.8 in half-axes.
            double s = 0.4 + (y - horizon) / (h * 0.3);
            FillEllipse(cr, x, y, 60 * s, 9 * s, WithAlpha(kCream, 0.55));
        }
    }
    // The sand and a lighthouse on its rock.
    cairo_move_to(cr, 0, h * 0.7);
    // The shoreline stays between 0.68 and 0.74 h, and the sea was painted down to 0.76 h, so
    // there is no gap between them.
    cairo_curve_to(cr, w * 0.35, h * 0.68, w * 0.6, h * 0.74, w, h * 0.71);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Colour sand = storm ? Mix(kCream, kDusk, 0.55) : Mix(kCream, kAmber, 0.35);
    SetColour(cr, sand);
    cairo_fill(cr);
    // The shading starts fully transparent, so no edge shows at 0.78 h, and turns to solid darker
    // sand at the bottom.
    VerticalGradient(cr, 0, h * 0.78, w, h * 0.22, { { 0, WithAlpha(sand, 0) }, { 1, Mix(sand, kDusk, 0.3) } });
    FillEllipse(cr, w * 0.3, h * 0.705, w * 0.4, 14, WithAlpha(kCream, 0.6));
    // The rock is painted first so that the tower's foot stands on it; the band and the lamp room
    // then go over the tower.
    FillEllipse(cr, w * 0.9, h * 0.46, 120, 40, Mix(kDusk, kInk, 0.2));
    FillRect(cr, w * 0.88, h * 0.32, 36, h * 0.13, kCream);
    FillRect(cr, w * 0.88, h * 0.36, 36, 18, Mix(kPink, kInk, 0.3));
    FillRoundRect(cr, w * 0.875, h * 0.3, 46, 26, 8, Mix(kDusk, kInk, 0.3));
    Glow(cr, w * 0.9, h * 0.31, 90, WithAlpha(kAmber, storm ? 0.6 : 0.35));
    if (storm) {
        // Rain and wash end the storm picture, so they also dull the lighthouse glow. The other
        // branch adds light at the horizon instead.
        RainStreaks(cr, w, h, 320, 90, kCream, 77);
        NightWash(cr, w, h, 0.3);
    } else {
        AddLight(cr, w * 0.5, horizon, w * 0.6, h * 0.12, WithAlpha(kAmber, 0.45));
    }
}

// From the top down, the ground is split into hills, a strip of track 0.1 h high, and the platform
// below it. The mood goes to Sky alone; snow and lit lamps belong to every mood.
void Station(cairo_t* cr, double w, double h, Mood mood)
{
    double ground = h * 0.5;
    Sky(cr, w, ground + 20, mood);
    Clouds(cr, w, h * 0.3, 0.8, WithAlpha(Mix(kCream, kPink, 0.3), 0.6), 82);
    // Snowy hills behind the tracks.
    FillEllipse(cr, w * 0.2, ground, w * 0.7, 160, Mix(kCream, kDusk, 0.18));
    FillEllipse(cr, w * 0.9, ground + 10, w * 0.6, 130, Mix(kCream, kDusk, 0.1));
    Random pines(84);
    for (int i = 0; i < 9; ++i) {
        // The sideways shift is drawn before the height, so each tree takes two numbers in a fixed
        // order.
        double x = w * (0.02 + 0.12 * i) + pines.Range(-14, 14), base = ground + 10, tall = pines.Range(110, 190);
        // Two tiers of branches, each with snow on its top.
        for (double tier : { 0.0, 0.4 }) {
            // For a tree with tall = 100, the first tier reaches from the ground to 125 up and 34
            // to each side. The second reaches from 36 to 101 up and 29.2 to each side, and is
            // painted over the first.
            double top = base - tall * (1 - tier * 0.6), bottom = base - tall * tier * 0.9, half = tall * (0.34 - tier * 0.12);
            cairo_move_to(cr, x - half, bottom);
            cairo_line_to(cr, x, top - tall * 0.25);
            cairo_line_to(cr, x + half, bottom);
            cairo_close_path(cr);
            SetColour(cr, Mix(kTeal, kDusk, 0.4 + 0.1 * tier));
            cairo_fill(cr);
            // The snow cap shares the tier's tip and is 0.33 of tall high. The second tier is
            // drawn after the first one's cap and covers part of it.
            cairo_move_to(cr, x - half * 0.45, top + tall * 0.08);
            cairo_line_to(cr, x, top - tall * 0.25);
            cairo_line_to(cr, x + half * 0.45, top + tall * 0.08);
            cairo_close_path(cr);
            SetColour(cr, kCream);
            cairo_fill(cr);
        }
    }
    // Tracks, then the platform.
    FillRect(cr, 0, ground, w, h * 0.1, Mix(kDusk, kCream, 0.55));
    for (double y : { ground + h * 0.03, ground + h * 0.07 })
        FillRect(cr, 0, y, w, 6, Mix(kDusk, kInk, 0.3));
    double platform = ground + h * 0.1;
    VerticalGradient(cr, 0, platform, w, h - platform, { { 0, Mix(kCream, kPink, 0.2) }, { 1, Mix(kCream, kDusk, 0.3) } });
    FillRect(cr, 0, platform, w, 18, Mix(kAmber, kCream, 0.3));
    // The canopy over the platform on two posts, snow on its roof.
    FillRect(cr, w * 0.05, h * 0.16, 16, platform - h * 0.16 + 60, Mix(kDusk, kInk, 0.2));
    FillRect(cr, w * 0.9, h * 0.16, 16, platform - h * 0.16 + 60, Mix(kDusk, kInk, 0.2));
    cairo_move_to(cr, -20, h * 0.18);
    cairo_line_to(cr, w + 20, h * 0.18);
    cairo_line_to(cr, w + 20, h * 0.13);
    cairo_line_to(cr, -20, h * 0.1);
    cairo_close_path(cr);
    SetColour(cr, Mix(kTeal, kDusk, 0.5));
    cairo_fill(cr);
    FillRoundRect(cr, -20, h * 0.085, w + 40, 30, 15, kCream);
    // The name board (left blank on purpose: words belong to the text tables) and a clock.
    FillRoundRect(cr, w * 0.3, h * 0.2, w * 0.4, 60, 10, kCream);
    FillRoundRect(cr, w * 0.3, h * 0.2, w * 0.4, 60, 10, WithAlpha(kTeal, 0.25));
    FillRoundRect(cr, w * 0.36, h * 0.2 + 24, w * 0.28, 12, 6, WithAlpha(kDusk, 0.6));
    FillEllipse(cr, w * 0.78, h * 0.24, 34, 34, kCream);
    cairo_set_line_width(cr, 4);
    SetColour(cr, kInk);
    cairo_move_to(cr, w * 0.78, h * 0.24);
    cairo_line_to(cr, w * 0.78, h * 0.24 - 22);
    // Going back to the centre starts the second hand as a separate line. The hands are 22 and
    // about 15 long, so both stay inside the face of radius 34.
    cairo_move_to(cr, w * 0.78, h * 0.24);
    cairo_line_to(cr, w * 0.78 + 14, h * 0.24 + 6);
    cairo_stroke(cr);
    // A bench with snow on it, and the lamp.
    double by = platform + h * 0.12;
    FillRoundRect(cr, w * 0.1, by, 220, 20, 8, Mix(kAmber, kInk, 0.35));
    // The snow starts 8 above the seat and is 12 thick, so it overlaps the wood by 4 and seems to
    // lie on it.
    FillRoundRect(cr, w * 0.1, by - 8, 220, 12, 6, kCream);
    FillRect(cr, w * 0.12, by + 18, 10, 50, Mix(kInk, kDusk, 0.3));
    FillRect(cr, w * 0.1 + 196, by + 18, 10, 50, Mix(kInk, kDusk, 0.3));
    StreetLamp(cr, w * 0.78, platform + h * 0.2, h * 0.24, true);
    SnowFlakes(cr, w, h, 260, 5, 81);
    // The wash also covers the falling snow, while the three lights after it stay clear of it.
    NightWash(cr, w, h, 0.12);
    // These follow the StreetLamp call: the pool lies at its platform + 0.2 h, and taking off the
    // 0.24 h gives the next light's platform - 0.04 h. Change the three together.
    AddLight(cr, w * 0.78, platform + h * 0.2, 220, 50, WithAlpha(kAmber, 0.55));
    AddLight(cr, w * 0.78, platform - h * 0.04, 200, 200, WithAlpha(kAmber, 0.4));
    AddLight(cr, w * 0.5, h * 0.22, w * 0.4, 80, WithAlpha(kAmber, 0.25));
}

// Paints a night view along a boardwalk. The stars, the moon, the town and the sea are drawn for
// night whatever the mood, which reaches the sky alone.
void Pier(cairo_t* cr, double w, double h, Mood mood)
{
    double horizon = h * 0.42;
    Sky(cr, w, horizon + 10, mood);
    Stars(cr, w, horizon * 0.7, 70, 91);
    Moon(cr, w * 0.8, h * 0.08, 30);
    // The town on the far shore, its windows lit.
    Town(cr, w, horizon + 6, h * 0.16, Mood::Night, 92);
    // The sea goes in after the town and starts 6 above the base line given to it.
    Sea(cr, w, horizon, h, Mood::Night, w * 0.5);
    // The boardwalk running out to sea, with posts.
    cairo_move_to(cr, w * 0.44, horizon + 40);
    cairo_line_to(cr, w * 0.56, horizon + 40);
    cairo_line_to(cr, w * 0.95, h);
    cairo_line_to(cr, w * 0.05, h);
    cairo_close_path(cr);
    SetColour(cr, Mix(kAmber, kInk, 0.6));
    cairo_fill(cr);
    // The gaps between the boards start at about 0.026 and widen with t, which gives the boards
    // their depth.
    for (double t = 0.02; t < 1; t += 0.025 + t * 0.06) {
        double y = horizon + 40 + (h - horizon - 40) * t;
        // Matches the edges of the boardwalk: 0.06 w to each side at the far end and 0.45 w at the
        // bottom. The posts below use the same rule to stand on the edge.
        double half = w * (0.06 + 0.39 * t);
        FillRect(cr, w / 2 - half, y, half * 2, 2 + 4 * t, WithAlpha(kInk, 0.45));
    }
    for (double t : { 0.1, 0.25, 0.45, 0.7 }) {
        double y = horizon + 40 + (h - horizon - 40) * t;
        double half = w * (0.06 + 0.39 * t);
        for (double side : { -1.0, 1.0 })
            FillRoundRect(cr, w / 2 + side * half - 8 * (1 + t * 3) / 2, y - 80 * (0.3 + t), 8 * (1 + t * 3), 80 * (0.3 + t), 4,
                Mix(kAmber, kInk, 0.7));
    }
    // Lanterns on strings from post to post, and their warm light on the boards and water.
    LanternString(cr, -30, h * 0.18, w + 30, h * 0.2, 120, 8, 40);
    LanternString(cr, -30, h * 0.34, w + 30, h * 0.32, 70, 11, 24);
    for (double x : { 0.2, 0.5, 0.8 })
        AddLight(cr, w * x, h * 0.78, 160, 60, WithAlpha(kAmber, 0.35));
    AddLight(cr, w * 0.5, h * 0.25, w * 0.7, h * 0.16, WithAlpha(kAmber, 0.25));
    // Reflections of lanterns on the water at both sides.
    Random random(93);
    // Each streak takes four numbers whichever side it falls on, so the later ones do not depend
    // on the choice. The outer quarters of the width keep them away from the middle of the
    // boardwalk.
    for (int i = 0; i < 30; ++i) {
        double x = random.Next() < 0.5 ? random.Range(0, w * 0.25) : random.Range(w * 0.75, w);
        double y = random.Range(horizon + 30, h * 0.9);
        FillRoundRect(cr, x, y, random.Range(14, 40), 4, 2, WithAlpha(kAmber, 0.55));
    }
}

}
