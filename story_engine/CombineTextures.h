#pragma once
// CombineTextures: paints a character's face into a copy of its body picture, pixel by pixel. The
// body's pictures stay untouched (they may belong to the picture cache); the result is a new picture.
#include "engine/handles/SdlHandles.h"
#include <cstddef>
#include <cstdint>

namespace game {

/// The composed picture and how many face pixels fell outside the body and were left out.
struct CombinedPicture {
    engine::SurfacePtr Surface;   ///< ARGB8888, body-sized (null on failure)
    size_t SkippedPixels { 0 };
};

/// How a face pixel lands on a body pixel (both ARGB8888); the result is written to the body.
using FacePixelRule = uint32_t (*)(uint32_t body, uint32_t face);

/// Rows count from the bottom. The face's lower-left corner lands on body column
/// ceil((bodyW - faceW) / 2) + x and row ceil(bodyH - faceH / 2) + ((bodyH + faceH) mod 2) + y, so
/// (x, y) is the offset of the face's centre from the top centre of the body. Face column 0 is never
/// copied; a face pixel replaces the body pixel only when its alpha is exactly 1 (no blending). Face
/// pixels that would land outside the body are skipped and counted. With a `rule`, every face pixel
/// that is not fully transparent is combined with the body pixel by it instead.
CombinedPicture CombineTextures(SDL_Surface* body, SDL_Surface* face, int x, int y, FacePixelRule rule = nullptr);

}
