// Pictures from bundles and the resource folder, decoded as the texture cache decodes them.
#include "FuzzSupport.h"
#include "engine/render/TextureCache.h"
#include <SDL.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    // SDL keeps its error text in a buffer made on the first error and kept for the run: made here,
    // it is not taken for a leak of the first input that fails.
    SDL_SetError("none yet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    if (SDL_Surface* surface = engine::TextureCache::Decode(fuzz::Text(data, size), error))
        SDL_FreeSurface(surface);
    return 0;
}
