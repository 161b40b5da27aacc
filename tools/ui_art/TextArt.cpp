#include "TextArt.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <cstdio>

namespace tools {

bool DrawText(Canvas& c, const char* fontPath, int size, const char* text, float cx, float cy, Rgba colour)
{
    TTF_Font* font = TTF_OpenFont(fontPath, size);
    if (!font) {
        std::fprintf(stderr, "ui_art: the font %s could not be opened: %s\n", fontPath, TTF_GetError());
        return false;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, SDL_Color { 255, 255, 255, 255 });
    TTF_CloseFont(font);
    if (!rendered) {
        std::fprintf(stderr, "ui_art: \"%s\" could not be rendered with %s: %s\n", text, fontPath, TTF_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return false;
    const int x0 = int(cx) - surface->w / 2, y0 = int(cy) - surface->h / 2;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const uint8_t alpha = static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
            if (alpha)
                c.RoundedRect(float(x0 + x), float(y0 + y), 1, 1, 0, { colour.r, colour.g, colour.b, colour.a * float(alpha) / 255.f });
        }
    SDL_FreeSurface(surface);
    return true;
}

}
