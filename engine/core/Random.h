#pragma once
// The one seeded source of random numbers: every random choice of the engine and the game draws from it,
// so a run with --seed N repeats exactly.
// Threads: one at a time, no lock of its own: the game server's HTTP threads draw only under
// GameService's rules lock.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    /// Uniform integer in [min, max] (both included).
    static int32_t Range(int32_t min, int32_t max);
    /// Uniform float in [min, max).
    static float Range(float min, float max);
    /// Uniform float in [0, 1).
    static float Value();
    static std::mt19937_64& Engine();
};

}
