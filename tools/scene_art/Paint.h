#pragma once
// The drawing vocabulary of the scene art: the one palette of the game, colour mixing, gradients, soft
// glows, rounded shapes and a picture that writes itself out as PNG. Everything draws through Cairo,
// anti-aliased, so big soft shapes stay smooth at any size.
#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <initializer_list>

namespace scene_art {

struct Colour {
    double R { 0 }, G { 0 }, B { 0 }, A { 1 };
};

constexpr Colour Hex(uint32_t rgb, double alpha = 1)
{
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha };
}

/// a at t = 0, b at t = 1 (alpha mixed too).
Colour Mix(Colour a, Colour b, double t);
Colour WithAlpha(Colour c, double alpha);

// The palette of the art direction; every other tone is mixed from these.
namespace palette {
inline constexpr Colour kDusk = Hex(0x2E3A59);
inline constexpr Colour kAmber = Hex(0xF2A541);
inline constexpr Colour kTeal = Hex(0x3C8D93);
inline constexpr Colour kPink = Hex(0xF4B6C2);
inline constexpr Colour kCream = Hex(0xFFF4E0);
inline constexpr Colour kInk = Hex(0x1D1F2B);
}

struct Stop {
    double m_At;
    Colour m_Colour;
};

void SetColour(cairo_t* cr, Colour c);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Colour c);
/// Top-to-bottom colour stops over the rectangle (stops at 0..1 of its height).
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, std::initializer_list<Stop> stops);
/// A soft round light: full colour at the centre fading to nothing at the radius.
void Glow(cairo_t* cr, double x, double y, double radius, Colour c);
/// The same glow squashed into an ellipse (pools of light on floors and water).
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Colour c);
/// Path of a rounded rectangle (not filled).
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void FillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Colour c);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c);
/// Fills the current path, then strokes it with a thin outline (characters only, by the art direction).
void FillOutlined(cairo_t* cr, Colour fill, Colour line, double width);
/// Paints the whole picture with `c` under an operator (MULTIPLY for night, SCREEN for haze), then
/// restores OVER.
void Wash(cairo_t* cr, double w, double h, Colour c, cairo_operator_t op);

/// Deterministic numbers (xorshift), so every build draws the same pictures. Each draw goes into a
/// variable of its own, in the order of the statements: the arguments of one call (and the two sides
/// of an operator) are evaluated in an order each compiler chooses, g++ and clang differently, and the
/// pictures would then depend on the compiler.
class Random {
public:
    explicit Random(uint64_t seed) : m_State(seed * 0x9E3779B97F4A7C15ull + 1) { }
    /// In [0, 1).
    double Next();
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    uint64_t m_State;
};

/// A picture being drawn: an ARGB surface (alpha kept) or an RGB one (opaque), with its context.
class Picture {
public:
    Picture(int width, int height, bool alpha);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* Cr() const { return m_Cr; }
    cairo_surface_t* Surface() const { return m_Surface; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    /// Writes the PNG, making its folder; false (the reason printed) when it cannot.
    bool Save(const std::filesystem::path& file) const;

private:
    int m_Width;
    int m_Height;
    cairo_surface_t* m_Surface;
    cairo_t* m_Cr;
};

}
