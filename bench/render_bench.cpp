// Drawing cost of a representative 720 × 1280 off-screen frame: a full-screen picture, a 256 × 256
// sprite turned about Z, one turned about Y, and a clipped panel with twenty rows of sprites.
#include "engine/assets/ResourceFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UIRoot.h"
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Pictures with some structure (not one flat colour), written once into a temporary resource folder.
std::filesystem::path WriteResources()
{
    auto dir = std::filesystem::temp_directory_path() / ("render_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Atlases");
    // Red grows with x and green with y. With alpha on, squares of 16 pixels alternate between 255
    // and 160, so the sprites have both opaque and translucent parts to blend.
    auto write = [&](const char* path, int w, int h, bool alpha) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<uint32_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, uint8_t(x * 255 / w), uint8_t(y * 255 / h), 128,
                    alpha ? uint8_t(((x / 16 + y / 16) % 2) ? 255 : 160) : 255);
        IMG_SavePNG(s, (dir / path).string().c_str());
        SDL_FreeSurface(s);
    };
    write("Background.png", 720, 1280, false);
    write("Atlases/Bench.png", 512, 512, true);
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the folder is used.
    std::ofstream(dir / "Atlases/Bench.json") << R"({"sprites": {"big": [0, 0, 256, 256], "row": [256, 0, 256, 64]}})";
    return dir;
}

struct BenchScene {
    // Declared before the renderer, so the scene is destroyed after it; the nodes used below
    // belong to this scene.
    engine::Scene World;
    std::unique_ptr<Renderer> Out = Renderer::CreateOffscreen(720, 1280);
    Node* Turned { nullptr };

    BenchScene()
    {
        World.CreateRoot("Camera")->AddComponent<Camera>();
        Node* ui = World.CreateRoot("UI Root");
        ui->AddComponent<UIRoot>();
        auto* bg = ui->AddChild("Background")->AddComponent<Texture>();
        bg->SetPath("Background.png");
        bg->SetSize(720, 1280);
        // Returns the node so that a caller can still turn it.
        auto sprite = [&](Node* parent, const char* name, const char* frame, Vec3 pos, float w, float h, int depth) {
            Node* n = parent->AddChild(name);
            n->SetLocalPosition(pos);
            auto* s = n->AddComponent<Sprite>();
            s->SetSprite("Atlases/Bench", frame);
            s->SetSize(w, h);
            s->SetDepth(depth);
            return n;
        };
        Turned = sprite(ui, "TurnedZ", "big", { -150, 350, 0 }, 256, 256, 1);
        Turned->SetLocalEuler({ 0, 0, 30 });
        sprite(ui, "TurnedY", "big", { 150, 350, 0 }, 256, 256, 1)->SetLocalEuler({ 0, 50, 20 });
        Node* list = ui->AddChild("List");
        list->SetLocalPosition({ 0, -250, 0 });
        auto* panel = list->AddComponent<Panel>();
        panel->SetDepth(1);
        panel->SetClipping(true, { -300, -300, 600, 600 });
        // The rows start at y = 270 and end at 270 - 70 * 19 = -1060. That spread of 1330 is more
        // than twice the clip's height of 600, so part of the list is always cut away.
        for (int i = 0; i < 20; ++i)
            sprite(list, "Row", "row", { 0, 270.f - 70.f * i, 0 }, 560, 64, 0);
        // One frame is drawn here so that first-use work stays out of the timed loops.
        Out->DrawScene(World, true);
    }
};

BenchScene& Shared()
{
    // The three statics are initialised in this order on the first call: the files are written,
    // their folder becomes a root, and only then is the scene built, which names its pictures
    // relative to the roots. Later calls return the same scene.
    static std::filesystem::path dir = WriteResources();
    // In front of the roots the other benchmarks of this program rely on, not instead of them.
    static bool rooted = [] {
        auto roots = ResourceFolder::Roots();
        roots.insert(roots.begin(), dir);
        ResourceFolder::SetRoots(roots);
        return true;
    }();
    static BenchScene scene;
    (void)rooted;
    return scene;
}

void BM_RenderFrame(benchmark::State& state)
{
    // Fetched before the loop, so building the scene is not timed.
    BenchScene& b = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Out->DrawScene(b.World, true));
    state.counters["budget_ms"] = 6;
    state.counters["geometry_quads"] = b.Out->LastFrameStats().Geometry;
    state.counters["copies"] = b.Out->LastFrameStats().Copies;
}
BENCHMARK(BM_RenderFrame)->Name("RenderFrame720x1280/median budget 6 ms")->Unit(benchmark::kMillisecond);

void BM_RenderUnchanged(benchmark::State& state)
{
    BenchScene& b = Shared();
    // A full draw first, so that each timed call meets a scene that has not changed since the
    // frame before. The timed calls leave out the flag that the other benchmark passes.
    b.Out->DrawScene(b.World, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Out->DrawScene(b.World));
    state.counters["budget_ms"] = 0.3;
}
BENCHMARK(BM_RenderUnchanged)->Name("RenderUnchanged720x1280/median budget 0.3 ms")->Unit(benchmark::kMillisecond);

}
