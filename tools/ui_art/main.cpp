// Generates the interface atlases:
//   Atlases/UICommon.png + .json   popup panel, cancel and confirm buttons, toast pill, spinner ring
//   Atlases/Story.png + .json      the dialogue's talk box and name plate
// Usage: ui_art OUTPUT_RESOURCE_ROOT
#include "AtlasSheet.h"
#include "Canvas.h"
#include "TitleAtlas.h"
#include <cmath>
#include <cstdio>
#include <string>

using tools::Canvas;
using tools::Rgba;

namespace {

/// A soft shadow under a rounded card, then the card with a thin rim.
Canvas Panel(int size, float radius)
{
    Canvas c(size, size);
    for (int i = 6; i > 0; --i)
        c.RoundedRect(float(6 - i), float(8 - i), float(size - 2 * (6 - i)), float(size - 2 * (6 - i)) - 4, radius + i,
            { 0, 0, 0, 0.05f });
    c.RoundedRect(6, 4, float(size - 12), float(size - 14), radius, { 0.82f, 0.76f, 0.88f, 1 });
    c.RoundedRect(9, 7, float(size - 18), float(size - 20), radius - 3, { 0.99f, 0.97f, 0.95f, 1 });
    return c;
}

/// A pill button: darker rim, fill, and a lighter top half so it reads as raised.
Canvas Pill(int w, int h, Rgba fill, Rgba rim, Rgba shine)
{
    Canvas c(w, h);
    c.RoundedRect(0, 2, float(w), float(h - 2), float(h - 2) / 2, rim);
    c.RoundedRect(3, 3, float(w - 6), float(h - 8), float(h - 8) / 2, fill);
    c.RoundedRect(10, 6, float(w - 20), float(h - 8) / 2 - 4, float(h - 8) / 4, shine);
    return c;
}

/// Twelve dots round a circle, fading from full to faint: turned in steps it reads as a spinner.
Canvas Spinner(int size)
{
    Canvas c(size, size);
    const float centre = float(size) / 2, ring = float(size) / 2 - 12;
    for (int i = 0; i < 12; ++i) {
        float angle = float(i) * 3.14159265f / 6.f;
        float alpha = 0.15f + 0.85f * float(i) / 11.f;
        c.Circle(centre + ring * std::sin(angle), centre - ring * std::cos(angle), 8.5f, { 1, 1, 1, alpha });
    }
    return c;
}

/// The dialogue box: a deep, slightly translucent card with a soft inner rim, readable over any scene.
Canvas TalkBox(int size)
{
    Canvas c(size, size);
    c.RoundedRect(0, 0, float(size), float(size), 30, { 0.96f, 0.86f, 0.90f, 0.85f });
    c.RoundedRect(3, 3, float(size - 6), float(size - 6), 27, { 0.12f, 0.09f, 0.20f, 0.88f });
    c.RoundedRect(8, 8, float(size - 16), float(size - 16), 22, { 1, 1, 1, 0.04f });
    return c;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_art OUTPUT_RESOURCE_ROOT\n");
        return 2;
    }
    std::string root = argv[1];
    std::vector<tools::AtlasPiece> pieces = {
        { "popup_panel", Panel(160, 34), 52 },
        { "btn_cancel", Pill(240, 92, { 0.58f, 0.56f, 0.68f, 1 }, { 0.40f, 0.38f, 0.50f, 1 }, { 1, 1, 1, 0.14f }), 45 },
        { "btn_confirm", Pill(240, 92, { 0.88f, 0.36f, 0.45f, 1 }, { 0.62f, 0.20f, 0.32f, 1 }, { 1, 1, 1, 0.18f }), 45 },
        { "toast_pill", Pill(160, 80, { 0.13f, 0.11f, 0.22f, 0.92f }, { 0.45f, 0.40f, 0.62f, 0.95f }, { 1, 1, 1, 0.05f }), 39 },
        { "spinner", Spinner(128), 0 },
        { "white", [] {
             Canvas w(8, 8);
             w.Clear({ 1, 1, 1, 1 });
             return w;
         }(),
            0 },
    };
    if (!tools::WriteAtlas(root, "UICommon", pieces))
        return 1;
    std::vector<tools::AtlasPiece> story = {
        { "talkbox", TalkBox(160), 48 },
        { "nameplate", Pill(200, 64, { 0.88f, 0.36f, 0.45f, 1 }, { 0.98f, 0.90f, 0.93f, 1 }, { 1, 1, 1, 0.15f }), 30 },
    };
    if (!tools::WriteAtlas(root, "Story", story))
        return 1;
    if (!tools::WriteTitleArt(root))
        return 1;
    return 0;
}
