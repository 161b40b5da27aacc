#include "story_engine/CombineTextures.h"
#include <SDL.h>
#include <benchmark/benchmark.h>

// Painting a 320 × 320 face (a transparent border around an opaque disc, so the alpha test matters)
// into a 720 × 1280 body, as a character slot does once per step. Median budget 2 ms.
static void BM_CombineTextures720x1280(benchmark::State& state)
{
    SDL_Surface* body = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(body, nullptr, 0xFF3060A0);
    SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 320; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(face->pixels) + y * face->pitch);
        for (int x = 0; x < 320; ++x) {
            const int dx = x - 160, dy = y - 160;
            row[x] = dx * dx + dy * dy < 150 * 150 ? 0xFFF0C8A0 : 0x00000000;
        }
    }
    for (auto _ : state) {
        auto result = game::CombineTextures(body, face, 0, -300);
        benchmark::DoNotOptimize(result.Surface.get());
    }
    state.counters["budget_ms"] = 2;
    SDL_FreeSurface(face);
    SDL_FreeSurface(body);
}
BENCHMARK(BM_CombineTextures720x1280)->Name("BM_CombineTextures720x1280/median budget 2 ms")->Unit(benchmark::kMillisecond);
