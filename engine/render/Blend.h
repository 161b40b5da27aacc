#pragma once
// Blend: the pixel loops the renderer uses instead of SDL's software blitters to copy a picture into
// a software target, with colour and alpha modulation, with or without the picture's own alpha,
// unscaled or scaled (nearest or bilinear), mirrored and clipped. SDL's generic blitters handle the
// modulated and scaled cases a pixel at a time through many branches; these loops do four pixels per
// step with SSE2 on x86-64 (a plain C++ loop elsewhere gives the same results).
// Pixels are 32-bit words 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888). Plain functions on memory, no SDL:
// they may run on any thread on memory the caller owns for the call.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A rectangle of whole pixels.
struct PixelBox {
    int X { 0 }, Y { 0 }, W { 0 }, H { 0 };
    bool IsEmpty() const { return W <= 0 || H <= 0; }
    PixelBox Intersect(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

/// Pixels someone else owns: `Pitch` is the distance between rows in pixels.
struct PixelView {
    uint32_t* Pixels { nullptr };
    int Width { 0 }, Height { 0 }, Pitch { 0 };
    uint32_t* Row(int y) const { return Pixels + ptrdiff_t(y) * Pitch; }
};

/// How a picture lands on the target.
struct BlendMode {
    uint8_t R { 255 }, G { 255 }, B { 255 }, A { 255 };   ///< modulation: the tint, alpha included
    bool Blend { true };          ///< source over the target; false replaces the target's pixels
    bool SourceAlpha { true };    ///< false: the picture's alpha is taken as 255 (an opaque picture)
    bool Bilinear { false };      ///< scaled pictures: filtered between four pixels, else the nearest
    bool FlipX { false }, FlipY { false };
};

/// Draws rectangle `from` of `source` stretched over `to` on `target` (to may lie partly outside it),
/// touching only pixels inside `clip` and the target. `scratch` is working memory reused from call to
/// call (so a steady frame allocates nothing). Blending: colour c' = c·tint/255, alpha a' = a·A/255;
/// blended, out = c'·a'/255 + dst·(255 - a')/255 on all four channels (the target's alpha too);
/// replaced, out = (c', a'). Each product is rounded to the nearest.
void BlendPicture(const PixelView& target, const PixelBox& clip, const PixelView& source, const PixelBox& from,
    const PixelBox& to, const BlendMode& mode, std::vector<uint32_t>& scratch);

/// `from` of `source` scaled to w × h into `out` (resized to w·h, rows of w pixels), nearest or
/// bilinear as the picture would be drawn; the renderer keeps such copies of pictures drawn at a fixed
/// scale so that they are not scaled again every frame.
void ScalePicture(const PixelView& source, const PixelBox& from, int w, int h, bool bilinear, std::vector<uint32_t>& out);

/// x·y/255 rounded to the nearest, for x, y in 0-255.
inline uint32_t MulDiv255(uint32_t x, uint32_t y)
{
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

}
