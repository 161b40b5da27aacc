#include "engine/render/RendererGeneration.h"
#include <atomic>

namespace engine {

uint64_t NewRendererGeneration()
{
    static std::atomic<uint64_t> s_Last { 0 };
    return ++s_Last;
}

}
