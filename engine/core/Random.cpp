#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t g_Seed = 5489u;
std::mt19937_64 g_Engine { g_Seed };
}

void Random::Seed(uint64_t seed)
{
    g_Seed = seed;
    g_Engine.seed(seed);
}

uint64_t Random::CurrentSeed() { return g_Seed; }

int32_t Random::Range(int32_t min, int32_t max)
{
    if (max < min)
        std::swap(min, max);
    // Drawn by hand rather than with std::uniform_int_distribution, whose results differ between
    // standard libraries: the same seed must give the same game everywhere.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min)) + 1;
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = g_Engine();
    while (r >= limit);
    return int32_t(int64_t(min) + int64_t(r % span));
}

float Random::Value() { return float(g_Engine() >> 40) / float(1ull << 24); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

std::mt19937_64& Random::Engine() { return g_Engine; }

}
