#include "TitleAtlas.h"
#include "AtlasSheet.h"
#include "Canvas.h"
#include "Palette.h"
#include "TextArt.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace tools {

namespace {

using namespace palette;

Rgba WithAlpha(Rgba c, float a) { return { c.r, c.g, c.b, a }; }

/// Dusk over the harbour: sky from dusk blue through petal pink to lamplight at the horizon, the sun's
/// glow, the sea in teal with the sun's path on it, the quay's roofs with their lamps, a few stars.
Canvas TitlePicture()
{
    const int w = 720, h = 1560, horizon = 1040;
    Canvas c(w, h);
    c.VerticalGradient(0, 0, w, 700, kDusk, kPetal);
    c.VerticalGradient(0, 700, w, horizon - 700, kPetal, kAmber);
    c.Glow(360, float(horizon), 300, WithAlpha(kCream, 0.8f));
    c.Circle(360, float(horizon) - 20, 70, WithAlpha(kCream, 0.95f));
    c.VerticalGradient(0, horizon, w, h - horizon, kTeal, kDusk);
    for (int i = 0; i < 9; ++i) {
        const float y = float(horizon) + 24 + float(i) * 38;
        const float half = 150 - float(i) * 12;
        c.RoundedRect(360 - half, y, half * 2, 8, 4, WithAlpha(kCream, 0.55f - float(i) * 0.05f));
    }
    // Roofs of the quay on both sides, darker than the sky, with a warm lamp each.
    const float roofs[][3] = { { 0, 120, 190 }, { 100, 90, 140 }, { 170, 110, 220 }, { 520, 100, 200 }, { 600, 130, 160 }, { 650, 80, 240 } };
    for (const auto& r : roofs) {
        c.RoundedRect(r[0], float(horizon) - r[2], r[1], r[2] + 4, 10, WithAlpha(kInk, 0.85f));
        c.Glow(r[0] + r[1] / 2, float(horizon) - r[2] + 40, 26, WithAlpha(kAmber, 0.9f));
        c.Circle(r[0] + r[1] / 2, float(horizon) - r[2] + 40, 6, kCream);
    }
    // Stars in a fixed scatter, so every build draws the same sky.
    uint32_t seed = 20261222u;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = float(seed % uint32_t(w));
        seed = seed * 1664525u + 1013904223u;
        const float y = float(seed % 520u);
        c.Circle(x, y, 1.5f + float(i % 3) * 0.6f, WithAlpha(kCream, 0.5f + float(i % 4) * 0.12f));
    }
    return c;
}

/// The logo: a quill feather over the game's name in cream, with a soft dusk shadow to read on the sky.
bool Logo(const char* text, const std::string& path)
{
    Canvas c(640, 300);
    const char* font = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc";
    for (int i = 0; i < 8; ++i) {
        // The feather: a leaning row of overlapping petals, thinning to the tip.
        const float t = float(i) / 7.f;
        c.Circle(470 + t * 90, 110 - t * 80, 26 - t * 16, WithAlpha(kPetal, 0.95f));
    }
    c.RoundedRect(455, 112, 8, 60, 4, kAmber);
    if (!DrawText(c, font, 104, text, 323, 175, WithAlpha(kDusk, 0.6f)))
        return false;
    if (!DrawText(c, font, 104, text, 320, 170, kCream))
        return false;
    return c.SavePng(path);
}

Canvas Round(int size, Rgba rim, Rgba fill, bool mark)
{
    Canvas c(size, size);
    c.RoundedRect(0, 0, float(size), float(size), float(size) / 4, rim);
    c.RoundedRect(4, 4, float(size - 8), float(size - 8), float(size) / 4 - 3, fill);
    if (mark) {
        // A check mark from two thick strokes of dots.
        for (int i = 0; i <= 10; ++i) {
            const float t = float(i) / 10.f;
            c.Circle(size * (0.25f + 0.17f * t), size * (0.52f + 0.18f * t), size * 0.07f, kCream);
            c.Circle(size * (0.42f + 0.34f * t), size * (0.70f - 0.42f * t), size * 0.07f, kCream);
        }
    }
    return c;
}

Canvas Bar(int w, int h, Rgba fill)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), float(h) / 2, fill);
    return c;
}

Canvas Gear(int size)
{
    Canvas c(size, size);
    const float centre = float(size) / 2;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 3.14159265f / 4.f;
        c.Circle(centre + std::cos(a) * size * 0.34f, centre + std::sin(a) * size * 0.34f, size * 0.11f, kCream);
    }
    c.Circle(centre, centre, size * 0.34f, kCream);
    c.Circle(centre, centre, size * 0.14f, kDusk);
    return c;
}

/// The tutorial's pointing finger: a cream finger with an amber rim, pointing up.
Canvas Finger(int w, int h)
{
    Canvas c(w, h);
    c.RoundedRect(float(w) * 0.3f, 0, float(w) * 0.4f, float(h) * 0.75f, float(w) * 0.2f, kAmber);
    c.RoundedRect(float(w) * 0.3f + 3, 3, float(w) * 0.4f - 6, float(h) * 0.75f - 6, float(w) * 0.2f - 3, kCream);
    c.RoundedRect(0, float(h) * 0.45f, float(w), float(h) * 0.55f, float(w) * 0.3f, kAmber);
    c.RoundedRect(3, float(h) * 0.45f + 3, float(w) - 6, float(h) * 0.55f - 6, float(w) * 0.3f - 3, kCream);
    return c;
}

/// The consent popup's seal: an amber disc with a cream rim and a teal check, like a stamped letter.
Canvas PolicySeal(int size)
{
    Canvas c(size, size);
    const float r = float(size) / 2;
    c.Glow(r, r, r, WithAlpha(kAmber, 0.35f));
    c.Circle(r, r, r * 0.82f, kCream);
    c.Circle(r, r, r * 0.72f, kAmber);
    for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12.f;
        c.Circle(size * (0.32f + 0.13f * t), size * (0.50f + 0.13f * t), size * 0.055f, kTeal);
        c.Circle(size * (0.45f + 0.24f * t), size * (0.63f - 0.30f * t), size * 0.055f, kTeal);
    }
    return c;
}

}

bool WriteTitleArt(const std::string& root)
{
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(root) / "Textures/Title");
    fs::create_directories(fs::path(root) / "Textures/Logo/Android");
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "ui_art: SDL_ttf could not start: %s\n", TTF_GetError());
        return false;
    }
    bool ok = TitlePicture().SavePng(root + "/Textures/Title/Title.png") && Logo("Quillory", root + "/Textures/Logo/Android/English.png")
        && Logo("퀼로리", root + "/Textures/Logo/Android/Korean.png");
    TTF_Quit();
    if (!ok) {
        std::fprintf(stderr, "ui_art: the title pictures could not be written under %s\n", root.c_str());
        return false;
    }
    std::vector<AtlasPiece> pieces = {
        { "check_on", Round(64, kAmber, kTeal, true), 0 },
        { "check_off", Round(64, WithAlpha(kCream, 0.6f), WithAlpha(kDusk, 0.9f), false), 0 },
        { "slider_track", Bar(120, 24, WithAlpha(kInk, 0.55f)), 11 },
        { "slider_fill", Bar(120, 24, kAmber), 11 },
        { "slider_thumb", Round(48, kCream, kPetal, false), 0 },
        { "lang_on", Bar(160, 80, kAmber), 39 },
        { "lang_off", Bar(160, 80, WithAlpha(kDusk, 0.85f)), 39 },
        { "btn_gear", Gear(96), 0 },
        { "tutorial_finger", Finger(72, 110), 0 },
        { "panel_dark", Round(96, WithAlpha(kPetal, 0.8f), WithAlpha(kDusk, 0.96f), false), 30 },
        { "policy_seal", PolicySeal(96), 0 },
    };
    return WriteAtlas(root, "Setting", pieces);
}

}
