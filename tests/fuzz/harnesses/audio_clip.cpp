// Sound clips (WAV, OGG) from bundles and the resource folder, decoded as the audio system decodes
// them: into the open device's format (SDL's dummy driver, so no sound card is needed), then pitched.
#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include <SDL.h>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || !engine::AudioSystem::Open())
        std::abort();
    // SDL keeps its error text in a buffer made on the first error and kept for the run: made here,
    // it is not taken for a leak of the first input that fails.
    SDL_SetError("none yet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromBytes("fuzzed clip", std::string(fuzz::Text(data, size)));
    clip->Frames();
    clip->ChunkAt(1.5f);
    return 0;
}
