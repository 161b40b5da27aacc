#pragma once
// Text drawn into the generated art with SDL_ttf (the title's logo, the lobby's episode digits).
// SDL_ttf must have been started (TTF_Init) by the caller.
#include "Canvas.h"

namespace tools {

/// Blends a line of text rendered with the font at `fontPath` onto the canvas, centred at (cx, cy);
/// false (reported on stderr) when the font could not be opened or the text not rendered.
bool DrawText(Canvas& c, const char* fontPath, int size, const char* text, float cx, float cy, Rgba colour);

}
