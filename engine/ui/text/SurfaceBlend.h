#pragma once
// Compositing of rendered text pieces into the one surface of a label, with straight (not
// premultiplied) alpha, as SDL textures expect. SDL's own blit darkens anti-aliased edges when the
// destination is transparent, which shows as grey fringes once the texture is blended onto the screen.
#include "engine/core/Math.h"
#include "engine/handles/SdlHandles.h"

namespace engine {

/// A cleared (fully transparent) ARGB8888 surface; null (logged) when SDL cannot make it.
SurfacePtr MakeTransparentSurface(int width, int height);

/// Draws `src` (ARGB8888) over `dst` (ARGB8888) with its top-left at (x, y), clipped to `dst`.
/// With `solid`, only the coverage of `src` is used and the pixels take that colour (its alpha
/// multiplying the coverage): how shadows and outlines are stamped from the glyphs themselves.
void BlendOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y, const Color* solid = nullptr);

}
