// Generates the interface atlases:
//   Atlases/UICommon.png + .json   popup panel, cancel and confirm buttons, toast pill, spinner ring
//   Atlases/Story.png + .json      the dialogue's talk box and name plate, the face-chip ring, the
//                                  story option bar's buttons, the log's boxes and the logo's line
//   Atlases/FaceChip.png + .json   a round face chip per character code (1-6)
//   Atlases/Emotion.png + .json    the emotion marks over a character's head
// Usage: ui_art OUTPUT_RESOURCE_ROOT
#include "AtlasSheet.h"
#include "Canvas.h"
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

/// A disc of `fill` inside a rim `rim` pixels wide.
Canvas Disc(int size, float rim, Rgba rimColor, Rgba fill)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Circle(r, r, r - 1, rimColor);
    c.Circle(r, r, r - 1 - rim, fill);
    return c;
}

/// A log line's box: a rounded card with a thin rim (nine-sliced).
Canvas LogBox(Rgba rim, Rgba fill)
{
    Canvas c(96, 96);
    c.RoundedRect(0, 0, 96, 96, 24, rim);
    c.RoundedRect(3, 3, 90, 90, 21, fill);
    return c;
}

/// A round button of the option bar: a dark disc with a light rim; `glyph` draws its sign on top.
template<class G> Canvas RoundButton(int size, G glyph)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Circle(r, r, r - 1, { 0.98f, 0.90f, 0.93f, 0.9f });
    c.Circle(r, r, r - 4, { 0.14f, 0.10f, 0.22f, 0.85f });
    glyph(c, r);
    return c;
}

/// A face chip: a round portrait of hair, skin and eyes, tinted per character so each reads apart.
Canvas FaceChip(int size, Rgba hair, Rgba backdrop)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Circle(r, r, r - 1, backdrop);
    c.Circle(r, r * 0.95f, r * 0.62f, hair);
    c.Circle(r, r * 1.12f, r * 0.46f, { 0.98f, 0.86f, 0.76f, 1 });
    c.RoundedRect(r - r * 0.5f, r * 0.45f, r, r * 0.36f, r * 0.18f, hair);
    c.Circle(r - r * 0.18f, r * 1.12f, r * 0.06f, { 0.16f, 0.12f, 0.20f, 1 });
    c.Circle(r + r * 0.18f, r * 1.12f, r * 0.06f, { 0.16f, 0.12f, 0.20f, 1 });
    c.RoundedRect(r - r * 0.12f, r * 1.34f, r * 0.24f, r * 0.06f, r * 0.03f, { 0.80f, 0.35f, 0.42f, 1 });
    return c;
}

/// An emotion mark: a soft bubble with one sign (heart, sweat drop, anger, surprise, notes).
template<class G> Canvas Emotion(int size, G sign)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Circle(r, r, r - 2, { 1, 1, 1, 0.92f });
    sign(c, r);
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
        { "facechip_ring", Disc(152, 5, { 0.98f, 0.90f, 0.93f, 1 }, { 0.88f, 0.36f, 0.45f, 1 }), 0 },
        { "option_leave", RoundButton(84, [](Canvas& c, float r) {
             c.RoundedRect(r - 16, r - 3, 32, 6, 3, { 1, 1, 1, 1 });
             c.RoundedRect(r - 16, r - 12, 6, 24, 3, { 1, 1, 1, 1 });
         }), 0 },
        { "option_log", RoundButton(84, [](Canvas& c, float r) {
             for (int i = -1; i <= 1; ++i)
                 c.RoundedRect(r - 16, r + float(i) * 10 - 2, 32, 5, 2, { 1, 1, 1, 1 });
         }), 0 },
        { "option_auto", RoundButton(84, [](Canvas& c, float r) {
             c.Circle(r - 8, r, 7, { 1, 1, 1, 1 });
             c.Circle(r + 8, r, 7, { 1, 1, 1, 1 });
         }), 0 },
        { "option_auto_on", Disc(34, 4, { 0.98f, 0.90f, 0.93f, 1 }, { 0.36f, 0.82f, 0.52f, 1 }), 0 },
        { "option_skip", RoundButton(84, [](Canvas& c, float r) {
             c.RoundedRect(r - 14, r - 12, 10, 24, 4, { 1, 1, 1, 1 });
             c.RoundedRect(r + 2, r - 12, 10, 24, 4, { 1, 1, 1, 1 });
         }), 0 },
        { "option_close", RoundButton(72, [](Canvas& c, float r) { c.RoundedRect(r - 14, r - 3, 28, 6, 3, { 1, 1, 1, 1 }); }), 0 },
        { "log_box_1", LogBox({ 0.93f, 0.55f, 0.66f, 1 }, { 1, 0.94f, 0.96f, 1 }), 30 },
        { "log_box_2", LogBox({ 0.70f, 0.66f, 0.80f, 1 }, { 1, 1, 1, 1 }), 30 },
        { "log_deco", [] {
             Canvas c(14, 14);
             c.Circle(7, 7, 6, { 0.88f, 0.36f, 0.45f, 1 });
             return c;
         }(),
            0 },
        { "episode_start_normal_line", [] {
             Canvas c(64, 6);
             c.RoundedRect(0, 0, 64, 6, 3, { 0.95f, 0.72f, 0.80f, 1 });
             return c;
         }(),
            0 },
    };
    if (!tools::WriteAtlas(root, "Story", story))
        return 1;
    // The face chips by character code: the player, then the five characters of the demo cast.
    const Rgba hair[6] = { { 0.30f, 0.22f, 0.18f, 1 }, { 0.12f, 0.10f, 0.14f, 1 }, { 0.78f, 0.58f, 0.30f, 1 },
        { 0.42f, 0.20f, 0.16f, 1 }, { 0.55f, 0.55f, 0.62f, 1 }, { 0.20f, 0.18f, 0.36f, 1 } };
    const Rgba backdrop[6] = { { 0.96f, 0.84f, 0.88f, 1 }, { 0.74f, 0.84f, 0.96f, 1 }, { 0.96f, 0.90f, 0.72f, 1 },
        { 0.80f, 0.92f, 0.80f, 1 }, { 0.88f, 0.80f, 0.96f, 1 }, { 0.96f, 0.78f, 0.74f, 1 } };
    std::vector<tools::AtlasPiece> chips;
    for (int code = 1; code <= 6; ++code)
        chips.push_back({ std::to_string(code), FaceChip(136, hair[code - 1], backdrop[code - 1]), 0 });
    if (!tools::WriteAtlas(root, "FaceChip", chips))
        return 1;
    const Rgba red { 0.90f, 0.25f, 0.38f, 1 }, blue { 0.35f, 0.62f, 0.95f, 1 }, orange { 0.98f, 0.55f, 0.20f, 1 };
    std::vector<tools::AtlasPiece> emotions = {
        { "Emotion1_1", Emotion(110, [&](Canvas& c, float r) {
             c.Circle(r - 12, r - 6, 15, red);
             c.Circle(r + 12, r - 6, 15, red);
             c.RoundedRect(r - 19, r - 4, 38, 26, 12, red);
         }), 0 },
        { "Emotion2_1", Emotion(110, [&](Canvas& c, float r) {
             c.Circle(r, r + 8, 16, blue);
             c.RoundedRect(r - 6, r - 22, 12, 26, 6, blue);
         }), 0 },
        { "Emotion3_1", Emotion(110, [&](Canvas& c, float r) {
             for (int i = 0; i < 4; ++i)
                 c.RoundedRect(r - 22 + float(i % 2) * 28, r - 22 + float(i / 2) * 28, 16, 16, 4, red);
         }), 0 },
        { "Emotion4_1", Emotion(110, [&](Canvas& c, float r) {
             c.RoundedRect(r - 6, r - 28, 12, 38, 6, orange);
             c.Circle(r, r + 22, 7, orange);
         }), 0 },
        { "Emotion5_1", Emotion(110, [&](Canvas& c, float r) {
             c.Circle(r - 12, r + 14, 10, blue);
             c.RoundedRect(r - 4, r - 22, 6, 38, 3, blue);
             c.RoundedRect(r - 4, r - 22, 22, 6, 3, blue);
         }), 0 },
    };
    if (!tools::WriteAtlas(root, "Emotion", emotions))
        return 1;
    return 0;
}
