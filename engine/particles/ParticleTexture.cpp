/*
 * Paints a small white round dot on the CPU, straight into the pixels of a new SDL surface.
 */
#include "engine/particles/ParticleTexture.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

SDL_Surface* ParticleTexture::MakeSoftDot()
{
    const int size = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // Smoothstep flattens the ramp at centre and rim so no ring shows: 0.5 stays 0.5, 0.25
            // drops to 0.156.
            a = a * a * (3 - 2 * a);
            row[x] = (uint32_t(a * 255) << 24) | 0xFFFFFFu;
        }
    }
    return s;
}

}
