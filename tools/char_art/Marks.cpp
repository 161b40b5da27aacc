/*
 * Draws the emotion marks and the round face chips with Cairo. Heart, Sparkle, Drop and
 * Exclamation only leave a path on the context for the caller to fill, while Note and Question
 * paint themselves because they need several fills or strokes. PaintEmotion picks shape, size and
 * colours from the emotion and piece; PaintFaceChip fits an already painted figure into a ringed
 * circle.
 */
#include "Marks.h"
#include "Figure.h"
#include "Looks.h"
#include <cmath>

namespace chars {

namespace {

constexpr double kPi = 3.14159265358979;

void Heart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy, cx - s * 0.9, cy - s * 1.1, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.1, cx + s * 1.3, cy, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Both control points of a curve are the same point, 0.12 s from the centre on each axis, which
// pulls the sides inward and leaves four thin tips.
void Sparkle(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.12, cx + s * 0.12, cy - s * 0.12, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.12, cy + s * 0.12, cx + s * 0.12, cy + s * 0.12, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.12, cx - s * 0.12, cy + s * 0.12, cx - s, cy);
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.12, cx - s * 0.12, cy - s * 0.12, cx, cy - s);
    cairo_close_path(cr);
}

void Drop(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy - s * 1.5);
    cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.5, cx + s, cy, cx + s, cy + s * 0.4);
    // With y down, angles 0 to pi run from the right side under the drop to the left. The curve
    // before ends exactly where the arc starts, so no extra line joins them.
    cairo_arc(cr, cx, cy + s * 0.4, s, 0, kPi);
    cairo_curve_to(cr, cx - s, cy, cx - s * 0.5, cy - s * 0.5, cx, cy - s * 1.5);
    cairo_close_path(cr);
}

void Note(cairo_t* cr, double cx, double cy, double s, Hex c)
{
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.3, cy + s * 0.55);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, s * 0.42, s * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The ellipse stays in the path after the restore, but the outline is then stroked with an
    // unscaled pen and keeps an even width.
    cairo_restore(cr);
    FillOutlined(cr, c, 2.5);
    cairo_rectangle(cr, cx + s * 0.02, cy - s * 0.85, s * 0.14, s * 1.4);
    FillOutlined(cr, c, 2.5);
    cairo_move_to(cr, cx + s * 0.16, cy - s * 0.85);
    cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.6, cx + s * 0.7, cy - s * 0.4, cx + s * 0.5, cy - s * 0.05);
    cairo_set_line_width(cr, s * 0.14);
    SetColor(cr, c);
    cairo_stroke(cr);
}

/// Text-like signs ("!" and "?") are drawn as shapes so they need no font.
void Exclamation(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s * 0.28, cy - s);
    cairo_line_to(cr, cx + s * 0.28, cy - s);
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.35);
    cairo_close_path(cr);
    // Without a new sub-path, the arc would be joined to the bar by a line from the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + s * 0.78, s * 0.2, 0, 2 * kPi);
}

void Question(cairo_t* cr, double cx, double cy, double s, Hex c)
{
    cairo_arc(cr, cx, cy - s * 0.4, s * 0.5, -kPi * 1.05, kPi * 0.35);
    cairo_curve_to(cr, cx + s * 0.2, cy + 0.05 * s, cx, cy + s * 0.1, cx, cy + s * 0.4);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept so that the narrower coloured stroke runs over the ink one, leaving a rim
    // of 0.06 s on each side: about 1.6 pixels for s = 26.
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, s * 0.24);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + s * 0.82, s * 0.17, 0, 2 * kPi);
    FillOutlined(cr, c, 2.5);
}

}

void PaintEmotion(cairo_t* cr, int emotion, int piece)
{
    // Marks are centred on (40, 40) of the 80 pixel canvas; s is roughly half the height of the
    // sign.
    const double c = kEmotionSize / 2.0;
    const bool main = piece == 1;
    const double s = main ? 26 : 14;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (emotion) {
    case 1:
        Heart(cr, c, c, s * 1.1);
        FillOutlined(cr, main ? 0xF0627A : kPetal, 3);
        break;
    case 2:
        Drop(cr, c, c + 4, s * 0.75);
        FillOutlined(cr, 0x9FD4EC, 3);
        Drop(cr, c - s * 0.25, c + s * 0.25, s * 0.18);
        SetColor(cr, 0xFFFFFF, 0.85);
        cairo_fill(cr);
        break;
    case 3:
        // The cross of an angry vein: four rounded hooks around the centre.
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, k * kPi / 2);
            cairo_move_to(cr, s * 0.25, -s * 0.95);
            cairo_curve_to(cr, s * 0.2, -s * 0.4, s * 0.4, -s * 0.2, s * 0.95, -s * 0.25);
            // Restoring undoes the rotation but not the path, so the four hooks, a quarter turn
            // apart, gather into one path and are stroked together below.
            cairo_restore(cr);
        }
        SetColor(cr, 0x8E1F2A);
        cairo_set_line_width(cr, s * 0.5);
        cairo_stroke_preserve(cr);
        SetColor(cr, 0xE5484D);
        cairo_set_line_width(cr, s * 0.3);
        cairo_stroke(cr);
        break;
    case 4:
        if (main) {
            Exclamation(cr, c, c, s * 1.2);
            FillOutlined(cr, kAmber, 3);
        } else {
            for (int k = 0; k < 3; ++k) {
                // Three rays fan out 0.6 radians apart around straight up. The middle one (k = 1)
                // runs from (40, 44) to (40, 26).
                const double a = -kPi / 2 + (k - 1) * 0.6;
                cairo_move_to(cr, c + std::cos(a) * 8, c + 12 + std::sin(a) * 8);
                cairo_line_to(cr, c + std::cos(a) * 26, c + 12 + std::sin(a) * 26);
            }
            SetColor(cr, kAmber);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        break;
    case 5:
        Question(cr, c, c - 4, s, main ? kTeal : 0x7FC3C7);
        break;
    case 6:
        Note(cr, c, c, s * 1.1, main ? kDuskBlue : 0x6F7FA8);
        break;
    case 7:
        Sparkle(cr, c, c, s * 1.2);
        FillOutlined(cr, 0xFFD766, 2.5);
        break;
    case 8:
        // Gloom: three wavering vertical lines.
        for (int k = -1; k <= 1; ++k) {
            const double x = c + k * (main ? 14 : 9);
            cairo_move_to(cr, x, c - s);
            cairo_curve_to(cr, x - 5, c - s * 0.3, x + 5, c + s * 0.3, x, c + s);
        }
        SetColor(cr, kInk, 0.8);
        cairo_set_line_width(cr, main ? 8 : 6);
        cairo_stroke_preserve(cr);
        SetColor(cr, 0xA9A6E0);
        cairo_set_line_width(cr, main ? 4.5 : 3);
        cairo_stroke(cr);
        break;
    // An unknown emotion leaves the canvas without a mark.
    default: break;
    }
}

void PaintFaceChip(cairo_t* cr, int code, cairo_surface_t* figure)
{
    const FigureLayout& layout = LayoutOf(code);
    const double r = kFaceChipSize / 2.0;
    cairo_arc(cr, r, r, r - 4, 0, 2 * kPi);
    cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, kFaceChipSize);
    cairo_pattern_add_color_stop_rgb(back, 0, 1.0, 0.957, 0.878);
    cairo_pattern_add_color_stop_rgb(back, 1, 0.957, 0.714, 0.761);
    cairo_set_source(cr, back);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so ours can be dropped here.
    cairo_pattern_destroy(back);
    // The circle kept by the fill becomes the clip. The save lets the restore below lift both clip
    // and scaling before the ring is drawn.
    cairo_save(cr);
    cairo_clip(cr);
    // The whole head fills the chip, hair and ears included: its centre lies a little above the face's.
    const bool cat = LookOf(code).IsCat;
    const double span = cat ? 400 : 380;
    const double scale = kFaceChipSize / span;
    cairo_translate(cr, r, r + 6);
    cairo_scale(cr, scale, scale);
    // The transform set last applies first: the head centre moves to the origin, is scaled, then
    // lands at (64, 70). For a person that centre is (270, 290 - 52) = (270, 238), scaled by 128 /
    // 380, about 0.34.
    cairo_translate(cr, -layout.Face.CenterX(), -(layout.Face.CenterY() - (cat ? 40 : 52)));
    cairo_set_source_surface(cr, figure, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Drawn after the picture, the 6 pixel ring covers radius 57 to 63 and so hides the clipped
    // edge at 60 while staying inside the chip.
    cairo_arc(cr, r, r, r - 4, 0, 2 * kPi);
    SetColor(cr, kAmber);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}
