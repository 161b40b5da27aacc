// The screen overlays laid over the whole story screen: transparent in the middle so the scene shows
// through, the effect at the edges (and drops, flakes or hearts spread over the glass).
#include "Artwork.h"
#include "Scenery.h"
#include <cmath>

namespace scene_art {

using namespace palette;

namespace {

// Colour `c` rising from nothing inside an ellipse of `inner` (share of the half-diagonal) to
// `c.A` at the corners: the edge band every overlay starts from.
void EdgeBand(cairo_t* cr, double w, double h, double inner, Colour c)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, inner, 0, 0, 1.42);
    for (int i = 0; i <= 6; ++i) {
        double t = i / 6.0;
        cairo_pattern_add_color_stop_rgba(pattern, t, c.R, c.G, c.B, c.A * std::pow(t, 1.6));
    }
    cairo_rectangle(cr, -1, -1, 2, 2);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

void Vignette(cairo_t* cr, double w, double h) { EdgeBand(cr, w, h, 0.45, WithAlpha(kInk, 0.9)); }

void RainGlass(cairo_t* cr, double w, double h)
{
    FillRect(cr, 0, 0, w, h, WithAlpha(Mix(kTeal, kDusk, 0.4), 0.14));
    EdgeBand(cr, w, h, 0.5, WithAlpha(Mix(kDusk, kTeal, 0.3), 0.55));
    Random random(201);
    // Trails left by drops that ran down the glass.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 36; ++i) {
        double x = random.Range(0, w), y = random.Range(0, h * 0.8), len = random.Range(80, 320);
        cairo_set_line_width(cr, random.Range(3, 7));
        SetColour(cr, WithAlpha(kCream, 0.16));
        cairo_move_to(cr, x, y);
        double end = random.Range(-6, 6), second = random.Range(-12, 12), first = random.Range(-10, 10);
        cairo_curve_to(cr, x + first, y + len * 0.3, x + second, y + len * 0.7, x + end, y + len);
        cairo_stroke(cr);
    }
    // Drops: a clear body, a dark lower rim (the glass refracts the dark), a bright point of light.
    for (int i = 0; i < 320; ++i) {
        double x = random.Range(0, w), y = random.Range(0, h);
        double r = random.Range(3, 10);
        r *= random.Next() < 0.1 ? 2.2 : 1;
        FillEllipse(cr, x, y + r * 0.15, r, r * 1.1, WithAlpha(kDusk, 0.28));
        FillEllipse(cr, x, y, r * 0.9, r, WithAlpha(Mix(kCream, kTeal, 0.3), 0.32));
        FillEllipse(cr, x - r * 0.3, y - r * 0.35, r * 0.28, r * 0.28, WithAlpha(kCream, 0.85));
    }
}

void Memory(cairo_t* cr, double w, double h)
{
    // A warm sepia haze that thickens to the edges, light leaks in two corners, specks of dust.
    FillRect(cr, 0, 0, w, h, WithAlpha(kAmber, 0.1));
    EdgeBand(cr, w, h, 0.35, WithAlpha(Mix(kCream, kAmber, 0.3), 0.95));
    Glow(cr, 0, 0, w * 0.8, WithAlpha(kPink, 0.55));
    Glow(cr, w, h, w * 0.9, WithAlpha(kAmber, 0.5));
    Random random(211);
    for (int i = 0; i < 140; ++i) {
        double r = random.Range(0.8, 2.4);
        double alpha = random.Range(0.3, 0.8), y = random.Range(0, h), x = random.Range(0, w);
        FillEllipse(cr, x, y, r, r, WithAlpha(Mix(kCream, kAmber, 0.2), alpha));
    }
}

void HeartGlow(cairo_t* cr, double w, double h)
{
    EdgeBand(cr, w, h, 0.4, WithAlpha(kPink, 0.85));
    Glow(cr, w * 0.5, h * 1.05, w * 0.8, WithAlpha(Mix(kPink, kAmber, 0.3), 0.5));
    Random random(221);
    // Hearts floating near the edges, each with its own small glow.
    for (int i = 0; i < 34; ++i) {
        double side = random.Next();
        double x = side < 0.5 ? random.Range(0, w * 0.22) : random.Range(w * 0.78, w);
        double y = random.Range(0, h);
        if (random.Next() < 0.3)
            x = random.Range(0, w), y = random.Next() < 0.5 ? random.Range(0, h * 0.1) : random.Range(h * 0.9, h);
        double s = random.Range(18, 56);
        Glow(cr, x, y, s * 1.4, WithAlpha(kPink, 0.5));
        Heart(cr, x, y, s, WithAlpha(Mix(kPink, kCream, random.Range(0, 0.5)), 0.9));
    }
}

// A six-armed snowflake with small side branches.
void Flake(cairo_t* cr, double x, double y, double size, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, size * 0.09));
    SetColour(cr, WithAlpha(kCream, alpha));
    for (int arm = 0; arm < 6; ++arm) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -size);
        for (double at : { 0.45, 0.7 }) {
            cairo_move_to(cr, 0, -size * at);
            cairo_line_to(cr, -size * 0.22, -size * (at + 0.18));
            cairo_move_to(cr, 0, -size * at);
            cairo_line_to(cr, size * 0.22, -size * (at + 0.18));
        }
        cairo_rotate(cr, M_PI / 3);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void SnowFrame(cairo_t* cr, double w, double h)
{
    EdgeBand(cr, w, h, 0.5, WithAlpha(Mix(kCream, kTeal, 0.12), 0.95));
    Random random(231);
    // Frost gathered in clumps along the four edges.
    for (int i = 0; i < 160; ++i) {
        double along = random.Next(), depth = random.Range(0, 1);
        depth *= random.Next();
        int edge = int(random.Next() * 4);
        double x = edge == 0 ? along * w : edge == 1 ? w - depth * 90 : edge == 2 ? along * w : depth * 90;
        double y = edge == 0 ? depth * 110 : edge == 1 ? along * h : edge == 2 ? h - depth * 110 : along * h;
        double r = random.Range(14, 46) * (1 - depth * 0.6);
        Glow(cr, x, y, r * 1.7, WithAlpha(kCream, 0.7));
        FillEllipse(cr, x, y, r * 0.55, r * 0.55, WithAlpha(kCream, 0.6));
    }
    for (int i = 0; i < 46; ++i) {
        double x = random.Range(0, w), y = random.Range(0, h);
        bool nearEdge = x < w * 0.2 || x > w * 0.8 || y < h * 0.12 || y > h * 0.88;
        Flake(cr, x, y, random.Range(10, nearEdge ? 34 : 18), nearEdge ? 0.9 : 0.55);
    }
    SnowFlakes(cr, w, h, 120, 3, 232);
}

constexpr int kW = 720, kH = 1560;

constexpr Artwork kOverlays[] = {
    { "fx_vignette", kW, kH, true, Vignette },
    { "fx_rain_glass", kW, kH, true, RainGlass },
    { "fx_memory", kW, kH, true, Memory },
    { "fx_heart_glow", kW, kH, true, HeartGlow },
    { "fx_snow_frame", kW, kH, true, SnowFrame },
};

}

std::span<const Artwork> Overlays() { return kOverlays; }

}
