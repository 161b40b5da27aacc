#pragma once
// The picture a particle system draws when it names none: a soft round dot.
struct SDL_Surface;

namespace engine {

class ParticleTexture {
public:
    /// Cache key of the dot in a TextureCache (TextureCache::GetGenerated).
    static constexpr const char* kSoftDotKey = "#particle-soft-dot";
    /// A new 32 × 32 white dot whose alpha falls off smoothly to the edge; the caller frees it.
    static SDL_Surface* MakeSoftDot();
};

}
