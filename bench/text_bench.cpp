// Label text: what a change of text costs (layout and rendering into the texture) and what an
// unchanged label costs per frame (should be nothing but a comparison).
#include "engine/render/RendererGeneration.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include <SDL.h>
#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// 200 characters on two lines of 100 at 20 px, with a colour and a bold tag (tags not counted).
const char* kTwoLines[2] = {
    "[ffcc00]Chapter one[-]: the keeper walked down to the harbour before dawn, as she did every single morning,\n"
    "and found a [b]letter[/b] tucked under the door of the old boathouse, sealed with dark blue wax and string.",
    "[ffcc00]Chapter two[-]: the keeper walked down to the harbour before dawn, as she did every single morning,\n"
    "and found a [b]parcel[/b] tucked under the door of the old boathouse, sealed with dark blue wax and string.",
};

// The same with a Korean and a Thai name in each line: pieces drawn by fallback faces.
const char* kTwoMixedLines[2] = {
    "[ffcc00]Chapter one[-]: 민준 walked down to the harbour before dawn, as สมชาย did every single morning,\n"
    "and found a [b]letter[/b] from 지아 under the door of the old boathouse, sealed with dark blue wax.",
    "[ffcc00]Chapter two[-]: 민준 walked down to the harbour before dawn, as สมชาย did every single morning,\n"
    "and found a [b]parcel[/b] from 지아 under the door of the old boathouse, sealed with dark blue wax.",
};

// Long Thai lines without spaces between words, wrapped at the label's width between dictionary words.
const char* kLongThai[2] = {
    "เมื่อเช้าตรู่ผู้ดูแลประภาคารเดินลงไปที่ท่าเรือเหมือนที่เธอทำทุกเช้าและพบจดหมายฉบับหนึ่งซ่อนอยู่ใต้ประตูของโรงเก็บเรือเก่า"
    "ปิดผนึกด้วยขี้ผึ้งสีน้ำเงินเข้มและเชือกเส้นเล็กที่ผูกไว้อย่างแน่นหนาจนเธอต้องใช้มีดตัดออกก่อนจะอ่านข้อความข้างในได้",
    "เมื่อเช้าตรู่ผู้ดูแลประภาคารเดินลงไปที่ท่าเรือเหมือนที่เธอทำทุกเช้าและพบพัสดุกล่องหนึ่งซ่อนอยู่ใต้ประตูของโรงเก็บเรือเก่า"
    "ปิดผนึกด้วยขี้ผึ้งสีน้ำเงินเข้มและเชือกเส้นเล็กที่ผูกไว้อย่างแน่นหนาจนเธอต้องใช้มีดตัดออกก่อนจะเปิดดูของข้างในได้",
};

/// A label on a software renderer drawing into a 1280 × 720 surface.
struct LabelBench {
    LabelBench()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        label = scene.CreateRoot("Label")->AddComponent<Label>();
        label->SetSize(1100, 200);
        label->SetFontSize(20);
        label->SetBoldFont(fonts::kNotoSansBold);
    }
    ~LabelBench()
    {
        label->ReleaseTexture();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    size_t Fill()
    {
        quads.clear();
        DrawContext context(renderer, generation, Mat4::Translation({ 640, 360, 0 }) * Mat4::Scale({ 1, -1, 1 }), quads);
        label->Fill(context);
        return quads.size();
    }

    Scene scene;
    Label* label { nullptr };
    SDL_Surface* surface { nullptr };
    SDL_Renderer* renderer { nullptr };
    uint64_t generation { NewRendererGeneration() };
    std::vector<DrawQuad> quads;
};

/// Lays out and renders the two texts in turn, so that every iteration does it again.
void RebuildEachTime(benchmark::State& state, const char* const (&texts)[2], const char* label)
{
    LabelBench b;
    int i = 0;
    for (auto _ : state) {
        b.label->SetText(texts[i++ & 1]);
        benchmark::DoNotOptimize(b.Fill());
    }
    if (!b.label->MissingGlyphs().empty())
        state.SkipWithError("some characters were drawn as boxes");
    const TextLayout& layout = b.label->Layout();
    state.counters["lines"] = double(layout.Lines().size());
    state.counters["chars"] = double(layout.PlainText().size());
    state.counters["slices"] = double(layout.Lines()[0].Slices.size() + layout.Lines()[1].Slices.size());
    state.counters["budget_ms"] = 2;
    state.SetLabel(label);
}

void BM_LabelRebuild(benchmark::State& state)
{
    RebuildEachTime(state, kTwoLines, "layout + render of a 200-character two-line label; median budget 2 ms");
}
BENCHMARK(BM_LabelRebuild)->Unit(benchmark::kMillisecond);

void BM_LabelRebuildMixedScripts(benchmark::State& state)
{
    RebuildEachTime(state, kTwoMixedLines, "the same with Korean and Thai names from the fallback faces; median budget 2 ms");
}
BENCHMARK(BM_LabelRebuildMixedScripts)->Unit(benchmark::kMillisecond);

void BM_LabelRebuildLongThai(benchmark::State& state)
{
    RebuildEachTime(state, kLongThai, "a 236-character Thai paragraph wrapped between dictionary words; median budget 2 ms");
}
BENCHMARK(BM_LabelRebuildLongThai)->Unit(benchmark::kMillisecond);

void BM_LabelUnchangedFill(benchmark::State& state)
{
    LabelBench b;
    b.label->SetText(kTwoLines[0]);
    b.Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Fill());
    if (b.label->TextureBuilds() != 1)
        state.SkipWithError("the texture was rebuilt for an unchanged label");
    state.counters["budget_ms"] = 0.01;
    state.counters["builds"] = b.label->TextureBuilds();
    state.SetLabel("Fill of an unchanged label; median budget 0.01 ms");
}
BENCHMARK(BM_LabelUnchangedFill)->Unit(benchmark::kMicrosecond);

}
