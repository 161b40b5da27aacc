// Generates the pictures of the engine demo scene into a resource root:
//   Textures/Demo/Backdrop.png   720 × 1560 evening sky with soft lights
//   Atlases/Demo.png + .json     card, row, button, field and dot sprites
// Usage: demo_art OUTPUT_RESOURCE_ROOT
#include "AtlasSheet.h"
#include "Canvas.h"
#include <cstdio>
#include <string>

using tools::Canvas;
using tools::Rgba;

namespace {

Canvas Backdrop()
{
    Canvas c(720, 1560);
    c.VerticalGradient(0, 0, 720, 1560, { 0.16f, 0.12f, 0.32f, 1 }, { 0.93f, 0.56f, 0.52f, 1 });
    const float lights[][4] = { { 120, 300, 180, 0.35f }, { 600, 520, 240, 0.25f }, { 260, 1100, 300, 0.2f }, { 560, 1380, 200, 0.3f } };
    for (auto& l : lights)
        c.Glow(l[0], l[1], l[2], { 1, 0.92f, 0.8f, l[3] });
    for (int i = 0; i < 60; ++i) {
        // Stars thin out towards the warm horizon.
        float x = float((i * 139) % 720), y = float((i * 211) % 800);
        c.Circle(x, y, 1.2f + (i % 3) * 0.6f, { 1, 1, 1, 0.5f + 0.4f * float(i % 2) });
    }
    return c;
}

Canvas Card()
{
    Canvas c(256, 256);
    c.RoundedRect(0, 0, 256, 256, 36, { 0.98f, 0.96f, 0.93f, 1 });
    c.RoundedRect(16, 16, 224, 224, 26, { 0.99f, 0.78f, 0.55f, 1 });
    c.Circle(128, 110, 56, { 0.86f, 0.33f, 0.42f, 1 });
    c.Circle(104, 92, 30, { 0.86f, 0.33f, 0.42f, 1 });
    c.Circle(152, 92, 30, { 0.86f, 0.33f, 0.42f, 1 });
    c.RoundedRect(60, 190, 136, 22, 11, { 0.35f, 0.24f, 0.45f, 1 });
    return c;
}

Canvas Bar(int w, int h, Rgba fill, Rgba edge)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), float(h) / 2, edge);
    c.RoundedRect(3, 3, float(w - 6), float(h - 6), float(h - 6) / 2, fill);
    return c;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_art OUTPUT_RESOURCE_ROOT\n");
        return 2;
    }
    std::string root = argv[1];
    if (!Backdrop().SavePng(root + "/Textures/Demo/Backdrop.png"))
        return 1;

    std::vector<tools::AtlasPiece> pieces = {
        { "card", Card(), 0 },
        { "row", Bar(600, 80, { 1, 1, 1, 0.92f }, { 0.55f, 0.45f, 0.7f, 1 }), 38 },
        { "button", Bar(320, 96, { 0.86f, 0.33f, 0.42f, 1 }, { 0.6f, 0.18f, 0.3f, 1 }), 46 },
        { "field", Bar(480, 80, { 1, 1, 1, 1 }, { 0.35f, 0.24f, 0.45f, 1 }), 38 },
        { "dot", [] {
             Canvas d(32, 32);
             d.Circle(16, 16, 15, { 1, 1, 1, 1 });
             return d;
         }(),
            0 },
    };
    if (!tools::WriteAtlas(root, "Demo", pieces))
        return 1;
    return 0;
}
