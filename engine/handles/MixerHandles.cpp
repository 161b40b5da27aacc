#include "engine/handles/MixerHandles.h"
#include <SDL_mixer.h>

namespace engine {

void MixerDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

}
