#pragma once
// A small RGBA canvas for generated art: gradients, anti-aliased rounded rectangles and circles,
// blended over what is there, written out as PNG through SDL_image.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
    float r, g, b, a;
};

class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    void Clear(Rgba c);
    /// Top colour to bottom colour over the rectangle.
    void VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    /// A rounded rectangle (radius in pixels), edges smoothed over one pixel.
    void RoundedRect(float x, float y, float w, float h, float radius, Rgba c);
    void Circle(float cx, float cy, float radius, Rgba c);
    /// A soft glow: alpha falls off from the centre to the radius.
    void Glow(float cx, float cy, float radius, Rgba c);
    /// Sets one pixel (no blending); pixels outside the canvas are ignored.
    void Set(int x, int y, Rgba c);
    /// Copies another canvas at a position (no blending).
    void Blit(const Canvas& from, int x, int y);

    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, Rgba c, float coverage);

    int m_Width;
    int m_Height;
    std::vector<Rgba> m_Pixels;
};

}
