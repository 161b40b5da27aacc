/*
 * Draws basic shapes, gradients and glows straight onto a caller's Cairo context, and owns the
 * surface that becomes a PNG. Colours travel by value and end in the context's source or in
 * pattern stops. The filling helpers add a path, set the source and fill, which also clears the
 * path, so a path the caller left open would be filled along with the shape. The source colour and
 * line settings stay changed unless a helper saves and restores the context.
 */
#include "Paint.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace scene_art {

Colour Mix(Colour a, Colour b, double t)
{
    return { a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t };
}

Colour WithAlpha(Colour c, double alpha) { return { c.R, c.G, c.B, alpha }; }

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.R, c.G, c.B, c.A); }

void FillRect(cairo_t* cr, double x, double y, double w, double h, Colour c)
{
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, c);
    cairo_fill(cr);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + h);
    for (const Stop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.m_At, stop.m_Colour.R, stop.m_Colour.G, stop.m_Colour.B, stop.m_Colour.A);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void Glow(cairo_t* cr, double x, double y, double radius, Colour c) { GlowEllipse(cr, x, y, radius, radius, c); }

void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Colour c)
{
    // A zero radius would give cairo_scale a matrix that cannot be inverted, which puts the
    // context into an error state and stops all later drawing.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    // A smooth fall-off (more stops than two), so the light has no visible rim.
    for (int i = 0; i <= 6; ++i) {
        double t = i / 6.0;
        // Half-way out, 0.5 to the power 2.2 leaves about 22% of the alpha; at t = 1 nothing is
        // left.
        double a = c.A * std::pow(1 - t, 2.2);
        cairo_pattern_add_color_stop_rgba(pattern, t, c.R, c.G, c.B, a);
    }
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only the one from
    // creation.
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Half the shorter side is the largest radius that fits: a 40 by 16 box asked for 10 gets 8,
    // so the corner arcs do not cross.
    r = std::min({ r, w / 2, h / 2 });
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Colour c)
{
    RoundRectPath(cr, x, y, w, h, r);
    SetColour(cr, c);
    cairo_fill(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path is already stored in device space, so undoing the scale here keeps the ellipse.
    cairo_restore(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

void FillOutlined(cairo_t* cr, Colour fill, Colour line, double width)
{
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Wash(cairo_t* cr, double w, double h, Colour c, cairo_operator_t op)
{
    cairo_save(cr);
    cairo_set_operator(cr, op);
    FillRect(cr, 0, 0, w, h, c);
    cairo_restore(cr);
}

// Needs a non-zero state, since xorshift would stay at 0 for ever. The top 53 bits over 2^53 fit a
// double exactly, so 1 is never reached.
double Random::Next()
{
    m_State ^= m_State << 13;
    m_State ^= m_State >> 7;
    m_State ^= m_State << 17;
    return double(m_State >> 11) / double(1ull << 53);
}

Picture::Picture(int width, int height, bool alpha)
    : m_Width(width)
    , m_Height(height)
    , m_Surface(cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height))
    , m_Cr(cairo_create(m_Surface))
{
    cairo_set_antialias(m_Cr, CAIRO_ANTIALIAS_BEST);
}

Picture::~Picture()
{
    cairo_destroy(m_Cr);
    cairo_surface_destroy(m_Surface);
}

bool Picture::Save(const std::filesystem::path& file) const
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "scene_art: cannot make %s: %s\n", file.parent_path().c_str(), error.message().c_str());
        return false;
    }
    // Pending drawing must reach the pixels before they are read.
    cairo_surface_flush(m_Surface);
    cairo_status_t status = cairo_surface_write_to_png(m_Surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "scene_art: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}
