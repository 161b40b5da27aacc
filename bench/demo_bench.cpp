// The engine demo scene off-screen at 720 × 1280 in software rendering: a frame that draws, a frame
// when nothing changed, and the whole process from start to its first rendered frame and its exit.
#include "engine/demo/EngineDemo.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/TemplateLoader.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

struct DemoScene {
    std::unique_ptr<Renderer> Target = Renderer::CreateOffscreen(720, 1280);
    Scene World;
    EngineDemo* Demo = nullptr;
    DemoScene()
    {
        Time::Reset();
        Demo = TemplateLoader::InstantiateWith<EngineDemo>(EngineDemo::kTemplate, &World.Root());
        Step();
        Target->DrawScene(World, true);
    }
    ~DemoScene() { World.DestroyImmediate(World.Root().Child(0)); }
    void Step()
    {
        Time::BeginFrame(1.f / 60.f);
        World.Frame();
    }
};

void DemoFrame(benchmark::State& state)
{
    DemoScene demo;
    for (auto _ : state) {
        demo.Step(); // the cards turn: every frame changes
        benchmark::DoNotOptimize(demo.Target->DrawScene(demo.World));
    }
    state.counters["budget_ms"] = 6;
}
BENCHMARK(DemoFrame)->Name("DemoFrame720x1280/median budget 6 ms")->Unit(benchmark::kMillisecond);

void DemoFrameUnchanged(benchmark::State& state)
{
    DemoScene demo;
    demo.Demo->SetAnimate(false);
    demo.Step();
    demo.Target->DrawScene(demo.World);
    for (auto _ : state) {
        demo.Step();
        benchmark::DoNotOptimize(demo.Target->DrawScene(demo.World));
    }
    state.counters["budget_ms"] = 0.3;
}
BENCHMARK(DemoFrameUnchanged)->Name("DemoFrameUnchanged/median budget 0.3 ms")->Unit(benchmark::kMillisecond);

// What a player waits for before seeing anything: loading the program and its libraries, building the
// scene, drawing its first frame, and exiting. A paced headless run draws every frame it steps, so one
// frame is drawn exactly as on screen; a screenshot is not asked for, since encoding the PNG would
// cost more than the frame itself and no player waits for it.
void ProcessStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            execl(QUILLORY_BINARY, QUILLORY_BINARY, "--demo", "--headless", "--frames", "1", nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the demo run failed");
    }
    state.counters["budget_ms"] = 150;
}
BENCHMARK(ProcessStartToFirstFrame)->Name("ProcessStartToFirstFrame/median budget 150 ms")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}
