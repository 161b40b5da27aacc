#include "Scenery.h"
#include <algorithm>
#include <cmath>

namespace scene_art {

using namespace palette;

// Gradient stops run from 0 at the top edge to 1 at the bottom. There is no default case, so a new
// Mood paints no sky until it gets its own gradient here.
void Sky(cairo_t* cr, double w, double h, Mood mood)
{
    switch (mood) {
    case Mood::Day:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kTeal, kDusk, 0.15) }, { 0.55, Mix(kTeal, kCream, 0.55) }, { 1, Mix(kCream, kPink, 0.2) } });
        break;
    case Mood::Dusk:
        VerticalGradient(cr, 0, 0, w, h, { { 0, kDusk }, { 0.45, Mix(kDusk, kPink, 0.6) }, { 0.8, Mix(kPink, kAmber, 0.5) }, { 1, kAmber } });
        break;
    case Mood::Sunset:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kDusk, kPink, 0.25) }, { 0.4, Mix(kPink, kAmber, 0.25) }, { 0.8, kAmber }, { 1, Mix(kAmber, kCream, 0.5) } });
        break;
    case Mood::Night:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kDusk, kInk, 0.55) }, { 0.6, kDusk }, { 1, Mix(kDusk, kTeal, 0.35) } });
        break;
    case Mood::Rain:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kDusk, kTeal, 0.35) }, { 0.6, Mix(kTeal, kCream, 0.25) }, { 1, Mix(kTeal, kCream, 0.45) } });
        break;
    case Mood::Snow:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kDusk, kTeal, 0.25) }, { 0.55, Mix(kDusk, kPink, 0.45) }, { 1, Mix(kPink, kCream, 0.45) } });
        break;
    case Mood::Dawn:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kDusk, kTeal, 0.4) }, { 0.5, Mix(kPink, kCream, 0.3) }, { 1, Mix(kAmber, kCream, 0.55) } });
        break;
    case Mood::Storm:
        VerticalGradient(cr, 0, 0, w, h, { { 0, Mix(kInk, kDusk, 0.6) }, { 0.6, Mix(kDusk, kTeal, 0.4) }, { 1, Mix(kTeal, kDusk, 0.3) } });
        break;
    }
}

void Stars(cairo_t* cr, double w, double h, int count, uint64_t seed)
{
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        double x = random.Range(0, w), height = random.Range(0, h), y = height * random.Next();
        double r = random.Range(1.2, 2.6);
        Glow(cr, x, y, r * 4, WithAlpha(kCream, 0.35));
        FillEllipse(cr, x, y, r * 0.6, r * 0.6, WithAlpha(kCream, 0.95));
    }
}

void Moon(cairo_t* cr, double x, double y, double r)
{
    // The halo goes down first so that the disc covers its bright middle; the two darker spots lie
    // well inside the disc.
    Glow(cr, x, y, r * 4, WithAlpha(kCream, 0.35));
    FillEllipse(cr, x, y, r, r, Mix(kCream, kAmber, 0.12));
    FillEllipse(cr, x - r * 0.3, y + r * 0.2, r * 0.22, r * 0.18, WithAlpha(Mix(kCream, kPink, 0.5), 0.6));
    FillEllipse(cr, x + r * 0.35, y - r * 0.25, r * 0.14, r * 0.12, WithAlpha(Mix(kCream, kPink, 0.5), 0.6));
}

void Sun(cairo_t* cr, double x, double y, double r, Colour core)
{
    // A wide tinted halo, then a tighter cream one, so the light builds up towards the disc in two
    // steps.
    Glow(cr, x, y, r * 6, WithAlpha(Mix(core, kCream, 0.3), 0.55));
    Glow(cr, x, y, r * 2.2, WithAlpha(kCream, 0.6));
    FillEllipse(cr, x, y, r, r, Mix(core, kCream, 0.55));
}

void Clouds(cairo_t* cr, double w, double y, double scale, Colour c, uint64_t seed)
{
    Random random(seed);
    double x = random.Range(-0.2, 0.1) * w;
    while (x < w * 1.1) {
        double cw = random.Range(160, 300) * scale;
        double ch = cw * random.Range(0.22, 0.32);
        double cy = y + random.Range(-60, 60) * scale;
        // A flat base with three puffs on top: the soft rounded look of the art direction.
        Colour shade = Mix(c, kDusk, 0.18);
        // The shaded base reaches 0.55 ch below cy but the light body painted last stops at 0.3
        // ch, so a strip of shade stays visible along the underside.
        FillRoundRect(cr, x, cy - ch * 0.2, cw, ch * 0.75, ch * 0.37, shade);
        FillEllipse(cr, x + cw * 0.3, cy - ch * 0.25, cw * 0.2, ch * 0.55, c);
        FillEllipse(cr, x + cw * 0.55, cy - ch * 0.45, cw * 0.24, ch * 0.7, c);
        FillEllipse(cr, x + cw * 0.78, cy - ch * 0.15, cw * 0.16, ch * 0.45, c);
        FillRoundRect(cr, x + cw * 0.08, cy - ch * 0.25, cw * 0.84, ch * 0.55, ch * 0.27, c);
        // The step is at least 1.1 cloud widths and every puff lies within the width, so
        // neighbours in a row never overlap.
        x += cw * random.Range(1.1, 1.7);
    }
}

// Fills the band from top to bottom with water; lightX is where the sun or moon stands, and the
// highlights take on its colour near that column.
void Sea(cairo_t* cr, double w, double top, double bottom, Mood mood, double lightX)
{
    double h = bottom - top;
    Colour far, near, light;
    switch (mood) {
    case Mood::Sunset:
    case Mood::Dusk:
        far = Mix(kPink, kTeal, 0.45), near = Mix(kTeal, kDusk, 0.55), light = kAmber;
        break;
    case Mood::Night:
        far = Mix(kDusk, kTeal, 0.4), near = Mix(kDusk, kInk, 0.45), light = kAmber;
        break;
    case Mood::Storm:
        far = Mix(kDusk, kTeal, 0.5), near = Mix(kInk, kDusk, 0.5), light = kCream;
        break;
    default:
        far = Mix(kTeal, kCream, 0.35), near = Mix(kTeal, kDusk, 0.3), light = kCream;
        break;
    }
    VerticalGradient(cr, 0, top, w, h, { { 0, far }, { 1, near } });
    // Seeding from the position and width gives the same waves for the same layout. The sum must
    // not be negative, because it is converted to an unsigned integer.
    Random random(uint64_t(top * 13 + w));
    // Wave highlights grow longer and further apart towards the viewer.
    for (double t = 0.02; t < 1; t += 0.018 + t * 0.05) {
        double y = top + h * t;
        // Fewer highlights per line towards the viewer: 15 at the first line, 11 halfway down, 6
        // near the bottom.
        int count = int(6 + 10 * (1 - t));
        for (int i = 0; i < count; ++i) {
            double len = (20 + 70 * t) * random.Range(0.6, 1.4);
            double x = random.Range(-20, w);
            // A bell curve around lightX that widens with nearness. Halfway down its width is 140,
            // so a highlight starting 140 away from lightX gets about 0.37 of the light's colour,
            // and one right at it gets all of it.
            double nearLight = std::exp(-std::pow((x - lightX) / (60 + 160 * t), 2));
            Colour c = Mix(WithAlpha(kCream, 0.12 + 0.1 * t), WithAlpha(light, 0.75), nearLight);
            FillRoundRect(cr, x, y, len, 2 + 4 * t, 2 + 2 * t, c);
        }
    }
    if (mood == Mood::Sunset || mood == Mood::Dusk || mood == Mood::Night)
        GlowEllipse(cr, lightX, top + h * 0.15, 120, h * 0.35, WithAlpha(light, mood == Mood::Night ? 0.18 : 0.35));
}

void Town(cairo_t* cr, double w, double base, double height, Mood mood, uint64_t seed)
{
    Random random(seed);
    // Dark moods darken walls and let lit windows glow; the wider evening set only decides whether
    // windows may be lit at all.
    bool dark = mood == Mood::Night || mood == Mood::Storm;
    bool evening = dark || mood == Mood::Dusk || mood == Mood::Sunset;
    // Three rows climbing the hill, the far ones paler (air between us and them).
    for (int row = 0; row < 3; ++row) {
        // Depth is 1 for the first row, then about 0.67 and 0.33. It drives house size and colour:
        // with a height of 300 the base house heights are 96, 86 and 76.
        double depth = 1 - row / 3.0;
        double rowBase = base - height * row * 0.3;
        double houseHeight = height * (0.22 + 0.1 * depth);
        Colour wall = dark ? Mix(kDusk, kInk, 0.2 + 0.25 * depth) : Mix(Mix(kDusk, kTeal, 0.3), kCream, 0.55 - 0.25 * depth);
        if (mood == Mood::Sunset || mood == Mood::Dusk)
            wall = Mix(kDusk, kPink, 0.45 - 0.3 * depth);
        Colour roof = dark ? Mix(kDusk, kInk, 0.45 + 0.2 * depth) : Mix(kTeal, kDusk, 0.3 + 0.3 * depth);
        if (!dark && row == 0)
            roof = Mix(kAmber, kPink, 0.4);
        double x = random.Range(-40, 0);
        while (x < w) {
            double hw = random.Range(60, 110) * (0.7 + 0.3 * depth);
            double hh = houseHeight * random.Range(0.7, 1.2);
            FillRect(cr, x, rowBase - hh, hw, hh + height * 0.32, wall);
            // Pitched roof with a rounded ridge.
            cairo_move_to(cr, x - 6, rowBase - hh + 2);
            cairo_line_to(cr, x + hw / 2, rowBase - hh - hw * 0.35);
            cairo_line_to(cr, x + hw + 6, rowBase - hh + 2);
            cairo_close_path(cr);
            SetColour(cr, roof);
            cairo_fill(cr);
            // Windows: warm at night, pale glass by day.
            int rows = std::max(1, int(hh / 40));
            for (int wy = 0; wy < rows; ++wy)
                for (int wx = 0; wx < 2; ++wx) {
                    double winX = x + hw * (0.22 + 0.36 * wx), winY = rowBase - hh + 14 + wy * 40;
                    double winW = hw * 0.2, winH = 18 * (0.7 + 0.3 * depth);
                    // The random draw happens only in the evening moods, so one seed gives a
                    // different run of houses by day than at night.
                    bool lit = evening ? random.Next() < 0.6 : false;
                    Colour glass = lit ? Mix(kAmber, kCream, 0.3) : (dark ? Mix(kDusk, kInk, 0.3) : Mix(kTeal, kCream, 0.4));
                    FillRoundRect(cr, winX, winY, winW, winH, 3, glass);
                    if (lit && dark)
                        Glow(cr, winX + winW / 2, winY + winH / 2, winW * 1.6, WithAlpha(kAmber, 0.25));
                }
            x += hw + random.Range(4, 16);
        }
    }
}

void Lantern(cairo_t* cr, double x, double y, double size, Colour paper)
{
    Glow(cr, x, y, size * 2.6, WithAlpha(paper, 0.35));
    FillRoundRect(cr, x - size * 0.18, y - size * 0.62, size * 0.36, size * 0.14, 3, Mix(kInk, kDusk, 0.4));
    FillEllipse(cr, x, y, size * 0.5, size * 0.55, Mix(paper, kCream, 0.15));
    FillEllipse(cr, x, y, size * 0.34, size * 0.48, Mix(paper, kCream, 0.55));
    // Ribs of the paper frame.
    cairo_set_line_width(cr, std::max(1.0, size * 0.03));
    SetColour(cr, WithAlpha(Mix(paper, kInk, 0.35), 0.6));
    // Each rib follows the curve of an ellipse: at half a unit up or down its half-width shrinks
    // from 0.48 to about 0.42 of size, so it stays inside the paper.
    for (double t : { -0.5, 0.0, 0.5 }) {
        cairo_move_to(cr, x - size * 0.48 * std::sqrt(1 - t * t), y + t * size * 0.5);
        cairo_line_to(cr, x + size * 0.48 * std::sqrt(1 - t * t), y + t * size * 0.5);
    }
    cairo_stroke(cr);
    FillRoundRect(cr, x - size * 0.16, y + size * 0.48, size * 0.32, size * 0.12, 3, Mix(kInk, kDusk, 0.4));
}

// Hangs count lanterns along a cord between two points. The cord is stroked before the lanterns
// because Lantern changes the line width and colour.
void LanternString(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int count, double size)
{
    auto at = [&](double t, double& x, double& y) {
        x = x0 + (x1 - x0) * t;
        // The term 4t(1 - t) is 0 at both ends and 1 in the middle, so sag is exactly how far the
        // cord drops at its midpoint.
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    };
    cairo_set_line_width(cr, 2);
    SetColour(cr, WithAlpha(kInk, 0.7));
    double x, y;
    at(0, x, y);
    cairo_move_to(cr, x, y);
    for (int i = 1; i <= 40; ++i) {
        at(i / 40.0, x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    const Colour papers[] = { kAmber, Mix(kAmber, kPink, 0.6), kAmber, Mix(kPink, kCream, 0.2) };
    for (int i = 0; i < count; ++i) {
        // Half steps keep lanterns off the ends: four of them hang at 0.125, 0.375, 0.625 and
        // 0.875. With a count of zero only the cord is drawn.
        at((i + 0.5) / count, x, y);
        // The lantern's top cap is 0.62 size above its centre, so a drop of 0.7 hangs it just
        // below the cord.
        Lantern(cr, x, y + size * 0.7, size, papers[i % 4]);
    }
}

// Base is the ground line and height reaches the head, whose cap rises another 44 above that. Only
// the height is adjustable; the other measures are fixed.
void StreetLamp(cairo_t* cr, double x, double base, double height, bool lit)
{
    Colour iron = Mix(kInk, kDusk, 0.3);
    FillRoundRect(cr, x - 5, base - height, 10, height, 4, iron);
    FillRoundRect(cr, x - 14, base - 14, 28, 14, 5, iron);
    double headY = base - height;
    // The halo and the pool of light on the ground come before the head, so the lamp glass stays
    // crisp on top.
    if (lit) {
        Glow(cr, x, headY, 150, WithAlpha(kAmber, 0.45));
        GlowEllipse(cr, x, base, 140, 26, WithAlpha(kAmber, 0.35));
    }
    FillRoundRect(cr, x - 20, headY - 36, 40, 46, 10, lit ? Mix(kAmber, kCream, 0.5) : Mix(kCream, kTeal, 0.3));
    FillRoundRect(cr, x - 26, headY - 44, 52, 12, 6, iron);
    FillRoundRect(cr, x - 18, headY + 8, 36, 8, 4, iron);
}

// All parts scale with size: the crown tops out at 1.72 size above base, so a tree of size 200
// stands 344 high. Its lower edge, at 0.55 size, hides the top of the trunk.
void Tree(cairo_t* cr, double x, double base, double size, Colour leaves)
{
    Colour trunk = Mix(kInk, kAmber, 0.25);
    FillRoundRect(cr, x - size * 0.07, base - size * 0.9, size * 0.14, size * 0.9, size * 0.05, trunk);
    Colour shade = Mix(leaves, kDusk, 0.35), light = Mix(leaves, kCream, 0.25);
    FillEllipse(cr, x, base - size * 1.05, size * 0.62, size * 0.5, shade);
    FillEllipse(cr, x - size * 0.22, base - size * 1.2, size * 0.4, size * 0.36, leaves);
    FillEllipse(cr, x + size * 0.25, base - size * 1.15, size * 0.38, size * 0.34, leaves);
    FillEllipse(cr, x - size * 0.05, base - size * 1.42, size * 0.36, size * 0.3, light);
}

void Window(cairo_t* cr, double x, double y, double w, double h, Mood mood, Colour frame)
{
    // The view pieces draw from the origin, hence the translation, and the clip keeps them inside
    // the rounded pane. Both must be undone before the frame, which uses the caller's coordinates
    // and straddles the pane's edge.
    cairo_save(cr);
    RoundRectPath(cr, x, y, w, h, 14);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    Sky(cr, w, h, mood);
    if (mood == Mood::Night)
        Stars(cr, w, h * 0.6, int(w * h / 9000), uint64_t(x + y));
    if (mood == Mood::Day)
        Clouds(cr, w, h * 0.3, 0.45, WithAlpha(kCream, 0.9), uint64_t(x * 3 + y));
    Town(cr, w, h * 1.02, h * 0.55, mood, uint64_t(w + h));
    cairo_restore(cr);
    // Frame, cross bars and sill.
    cairo_set_line_width(cr, 14);
    SetColour(cr, frame);
    RoundRectPath(cr, x, y, w, h, 14);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.45);
    cairo_stroke(cr);
    FillRoundRect(cr, x - 22, y + h, w + 44, 20, 8, Mix(frame, kInk, 0.15));
}

void BookShelf(cairo_t* cr, double x, double y, double w, double h, double rowHeight, uint64_t seed)
{
    Random random(seed);
    Colour wood = Mix(kAmber, kInk, 0.55);
    FillRect(cr, x, y, w, h, Mix(wood, kInk, 0.35));
    const Colour spines[] = { kTeal, Mix(kPink, kAmber, 0.3), kDusk, kAmber, Mix(kCream, kTeal, 0.3), Mix(kPink, kDusk, 0.35) };
    // Only whole rows are built: a height of 400 with rows of 120 gives three, and the rest stays
    // bare back panel. The row height must be above zero or the loop would not advance.
    for (double rowY = y + 12; rowY + rowHeight <= y + h; rowY += rowHeight) {
        double bx = x + 10;
        while (bx < x + w - 20) {
            double bw = random.Range(14, 30);
            double bh = rowHeight * random.Range(0.62, 0.86);
            if (bx + bw > x + w - 10)
                break;
            // The factor must match the number of spines, and Next has to stay below 1 for the
            // index to stay in range.
            Colour c = spines[int(random.Next() * 6)];
            // Books stand on the top edge of the 14 thick board. The tallest takes 0.86 of the
            // row, so rows of 100 or more keep it clear of the board above.
            FillRoundRect(cr, bx, rowY + rowHeight - 14 - bh, bw, bh, 3, c);
            FillRect(cr, bx + 2, rowY + rowHeight - 14 - bh * 0.8, bw - 4, 4, WithAlpha(kCream, 0.45));
            bx += bw + random.Range(1, 4);
            // Now and then a gap of 30 breaks up the row.
            if (random.Next() < 0.06)
                bx += 30;
        }
        FillRect(cr, x, rowY + rowHeight - 14, w, 14, wood);
        FillRect(cr, x, rowY + rowHeight - 14, w, 4, Mix(wood, kCream, 0.25));
    }
}

void SnowFlakes(cairo_t* cr, double w, double h, int count, double size, uint64_t seed)
{
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        double r = size * random.Range(0.4, 1.2);
        double alpha = random.Range(0.5, 0.95), y = random.Range(0, h), x = random.Range(0, w);
        FillEllipse(cr, x, y, r, r, WithAlpha(kCream, alpha));
    }
}

void RainStreaks(cairo_t* cr, double w, double h, int count, double length, Colour c, uint64_t seed)
{
    Random random(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = random.Range(0, w), y = random.Range(0, h), l = length * random.Range(0.6, 1.3);
        cairo_set_line_width(cr, random.Range(1.2, 2.6));
        SetColour(cr, WithAlpha(c, random.Range(0.25, 0.55)));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - l * 0.18, y + l);
        // Cairo applies width and colour when stroking, so each streak needs its own stroke to
        // keep its own look.
        cairo_stroke(cr);
    }
}

// Two mirrored curves run from the lower tip to the notch and back. At size 40 the tip is 19 below
// y and the notch 8 above it.
void Heart(cairo_t* cr, double x, double y, double size, Colour c)
{
    double s = size / 2;
    cairo_move_to(cr, x, y + s * 0.95);
    cairo_curve_to(cr, x - s * 1.3, y + s * 0.1, x - s * 0.95, y - s * 1.05, x, y - s * 0.4);
    cairo_curve_to(cr, x + s * 0.95, y - s * 1.05, x + s * 1.3, y + s * 0.1, x, y + s * 0.95);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

void Shadow(cairo_t* cr, double x, double y, double rx, double ry) { GlowEllipse(cr, x, y, rx, ry, WithAlpha(kInk, 0.45)); }

// Multiplying can only darken, and it affects everything painted so far. Call it after the scene
// and before any lights that should stay bright.
void NightWash(cairo_t* cr, double w, double h, double strength)
{
    Wash(cr, w, h, Mix(kCream, Mix(kDusk, kTeal, 0.15), strength), CAIRO_OPERATOR_MULTIPLY);
}

void AddLight(cairo_t* cr, double x, double y, double rx, double ry, Colour c)
{
    cairo_save(cr);
    // Screen blending only brightens what is beneath. The save and restore around it keep the
    // operator from affecting later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    GlowEllipse(cr, x, y, rx, ry, c);
    cairo_restore(cr);
}

}
