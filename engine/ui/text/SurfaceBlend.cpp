#include "engine/ui/text/SurfaceBlend.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace engine {

SurfacePtr MakeTransparentSurface(int width, int height)
{
    // Sides of zero or less become 1 pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("Text: cannot make a {} x {} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // Fresh surfaces are zeroed by SDL; the blend mode matters for whoever copies this one later.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return SurfacePtr(s);
}

void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y, const Color* solid)
{
    // The bounds are in source coordinates: at x = -3 columns 0 to 2 are skipped, and at x = 95 in
    // a 100-pixel dst column 4 is the last drawn.
    int x0 = std::max(0, -x), y0 = std::max(0, -y);
    int x1 = std::min(src.w, dst.w - x), y1 = std::min(src.h, dst.h - y);
    if (x0 >= x1 || y0 >= y1)
        return;
    uint32_t solidRgb = solid ? (uint32_t(solid->R8()) << 16 | uint32_t(solid->G8()) << 8 | solid->B8()) : 0;
    uint32_t solidA = solid ? solid->A8() : 255;
    for (int row = y0; row < y1; ++row) {
        // Pitch counts bytes and can exceed 4 × width, so rows are found through byte pointers.
        auto s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) + size_t(row) * src.pitch);
        auto d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pixels) + size_t(row + y) * dst.pitch) + x;
        for (int col = x0; col < x1; ++col) {
            uint32_t sp = s[col];
            uint32_t sa = sp >> 24;
            if (solid) {
                sa = sa * solidA / 255;
                sp = solidRgb;
            }
            if (sa == 0)
                continue;
            uint32_t dp = d[col];
            uint32_t da = dp >> 24;
            // An opaque source hides what lies below, and an empty destination has no colour to
            // mix in, so the source is stored as it is.
            if (sa == 255 || da == 0) {
                d[col] = sa << 24 | (sp & 0xFFFFFF);
                continue;
            }
            // Porter-Duff "over" for straight alpha, in 0..255 fixed point.
            uint32_t keep = da * (255 - sa) / 255;
            // Since sa is above 0, oa can be divided by. With sa = 128 over an opaque pixel, keep
            // is 127 and oa 255; a channel of 255 over 0 becomes (255 × 128 + 127) / 255 = 128.
            uint32_t oa = sa + keep;
            auto mix = [&](int shift) {
                uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * keep + oa / 2) / oa) << shift;
            };
            d[col] = oa << 24 | mix(16) | mix(8) | mix(0);
        }
    }
}

}
