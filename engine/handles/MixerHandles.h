#pragma once
// An owned SDL_mixer sound chunk, freed with Mix_FreeChunk. A chunk must not be freed while a channel plays it; its owner halts the channel first.
#include <memory>

struct Mix_Chunk;

namespace engine {

struct MixerDeleter {
    void operator()(Mix_Chunk* chunk) const;
};

using ChunkPtr = std::unique_ptr<Mix_Chunk, MixerDeleter>;

}
