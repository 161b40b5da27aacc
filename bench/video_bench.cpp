// One frame of a phone-sized illustration clip: decode the frame due, convert it to the window's pixel
// format and upload it into the player's streaming texture, as the game does each frame it plays.
#include "engine/core/Log.h"
#include "engine/render/RendererGeneration.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr double kBudgetMs = 4;
constexpr float kClipFrameTime = 1.f / 30;

void VideoDecodeAndUpload720x1280(benchmark::State& state)
{
    auto clip = std::filesystem::path(QUILLORY_BUILD_DIR) / "test-data" / "video" / "bench_720x1280.mp4";
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    const uint64_t generation = engine::NewRendererGeneration();
    engine::Time::Reset();
    engine::Scene scene;
    auto* player = scene.CreateRoot("Illustration")->AddComponent<engine::VideoPlayer>();
    player->SetLoop(true);
    player->Play(clip.string());
    if (!renderer || !player->IsPlaying() || !player->UploadTo(renderer, generation)) {
        state.SkipWithError("the benchmark clip does not play (build the content target)");
        return;
    }
    uint64_t firstVersion = player->FrameVersion();
    for (auto _ : state) {
        // One clip frame per game frame: every iteration decodes, converts and uploads one picture.
        engine::Time::BeginFrame(kClipFrameTime);
        scene.Frame();
        benchmark::DoNotOptimize(player->UploadTo(renderer, generation));
    }
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["pictures_per_iteration"] = double(player->FrameVersion() - firstVersion) / double(state.iterations());
    state.SetLabel("median budget 4 ms");
    player->ReleaseTexture();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}

BENCHMARK(VideoDecodeAndUpload720x1280)->Unit(benchmark::kMillisecond)->UseRealTime();
