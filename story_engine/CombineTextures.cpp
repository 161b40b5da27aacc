#include "story_engine/CombineTextures.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace game {

namespace {

/// Pixel (column, row counted from the bottom) of an ARGB8888 surface.
uint32_t* PixelAt(SDL_Surface* s, int column, int rowFromBottom)
{
    // In a surface 100 high, row 0 is memory row 99. The pitch is in bytes and may include
    // padding, so the column is added only after the cast to pixels.
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(s->h - 1 - rowFromBottom) * size_t(s->pitch);
    return reinterpret_cast<uint32_t*>(row) + column;
}

}

CombinedPicture CombineTextures(SDL_Surface* body, SDL_Surface* face, int x, int y, FacePixelRule rule)
{
    CombinedPicture out;
    if (!body || !face)
        return out;
    // Both copies are ARGB8888, so the loop below reads and writes whole pixels.
    engine::SurfacePtr result(SDL_ConvertSurfaceFormat(body, SDL_PIXELFORMAT_ARGB8888, 0));
    const bool faceIsArgb = face->format->format == SDL_PIXELFORMAT_ARGB8888;
    engine::SurfacePtr converted(faceIsArgb ? nullptr : SDL_ConvertSurfaceFormat(face, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* faceCopy = faceIsArgb ? face : converted.get();
    if (!result || !faceCopy) {
        engine::Log::Error("CombineTextures - cannot copy the pictures: {}", SDL_GetError());
        return out;
    }
    SDL_SetSurfaceBlendMode(result.get(), SDL_BLENDMODE_BLEND);
    const int bodyW = result->w, bodyH = result->h, faceW = faceCopy->w, faceH = faceCopy->h;
    const int ox = int(std::ceil((bodyW - faceW) / 2.0)) + x;
    const int oy = int(std::ceil(bodyH - faceH / 2.0)) + (bodyH + faceH) % 2 + y;
    const bool mustLock = SDL_MUSTLOCK(result.get()) || SDL_MUSTLOCK(faceCopy);
    if (mustLock) {
        SDL_LockSurface(result.get());
        SDL_LockSurface(faceCopy);
    }
    for (int j = 0; j < faceH; ++j) {
        const int row = oy + j;
        const bool rowInside = row >= 0 && row < bodyH;
        const uint32_t* src = PixelAt(faceCopy, 0, j);
        uint32_t* dst = rowInside ? PixelAt(result.get(), 0, row) : nullptr;
        for (int i = 1; i < faceW; ++i) {
            const uint32_t pixel = src[i];
            if (rule ? (pixel >> 24) == 0 : (pixel >> 24) != 0xFFu)
                continue;
            const int column = ox + i;
            if (!rowInside || column < 0 || column >= bodyW) {
                ++out.SkippedPixels;
                continue;
            }
            dst[column] = rule ? rule(dst[column], pixel) : pixel;
        }
    }
    if (mustLock) {
        SDL_UnlockSurface(faceCopy);
        SDL_UnlockSurface(result.get());
    }
    out.Surface = std::move(result);
    return out;
}

}
