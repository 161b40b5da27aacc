// Generates the interface atlases:
//   Atlases/UICommon.png + .json   popup panel, cancel and confirm buttons, toast pill, spinner ring
//   Atlases/Story.png + .json      the dialogue's talk box and name plate
//   Atlases/Choice.png + .json     answer boxes, gem / hint / gift icons, the advertisement mark, the
//                                  favour gauge and faces, the choice timer, shop tabs and buttons
//   Atlases/Story.png + .json      the dialogue's talk box and name plate, the face-chip ring, the
//                                  story option bar's buttons, the log's boxes and the logo's line
// Usage: ui_art OUTPUT_RESOURCE_ROOT
#include "AtlasSheet.h"
#include "Canvas.h"
#include "Palette.h"
#include "LobbyMetaAtlas.h"
#include "MetaAtlas.h"
#include "LobbyAtlas.h"
#include "ShopAtlas.h"
#include "TitleAtlas.h"
#include "CharacterPopupAtlas.h"
#include "BundleAtlas.h"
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


// The palette of the story bible.
using namespace tools::palette;
constexpr Rgba kDuskBlue = kDusk;

Rgba Shade(Rgba c, float f) { return { c.r * f, c.g * f, c.b * f, c.a }; }

/// An answer box: an ink rim, a fill, and a lighter top band.
Canvas AnswerBox(Rgba fill, Rgba rim)
{
    Canvas c(96, 96);
    c.RoundedRect(0, 0, 96, 96, 24, rim);
    c.RoundedRect(4, 4, 88, 88, 20, fill);
    c.RoundedRect(8, 6, 80, 36, 16, { 1, 1, 1, 0.08f });
    return c;
}

/// A gem of `size` at (x, y) on `c`: a diamond, lighter crown over a teal body, over a soft glow.
void DrawGem(Canvas& c, float x, float y, float size)
{
    const float m = size / 2;
    c.Glow(x + m, y + m, m, { 0.75f, 0.95f, 1, 0.35f });
    // Rows of one-pixel rects give the diamond its straight edges.
    for (int row = 0; row < int(size); ++row) {
        const float t = float(row) / size;
        const float half = t < 0.35f ? (0.18f + t * 0.9f) * m : (1 - t) / 0.65f * 0.5f * size;
        const Rgba face = t < 0.35f ? Rgba { 0.62f, 0.93f, 0.96f, 1 } : Shade(kTeal, 1.05f + 0.2f * (1 - t));
        c.RoundedRect(x + m - half, y + float(row), half * 2, 1, 0, face);
        c.RoundedRect(x + m - half * 0.25f, y + float(row), half * 0.5f, 1, 0, { 1, 1, 1, t < 0.35f ? 0.45f : 0.12f });
    }
}

Canvas Gem(int size)
{
    Canvas c(size, size);
    DrawGem(c, 0, 0, float(size));
    return c;
}

/// A hint: an amber bulb with a cream glow.
Canvas HintBulb(int size)
{
    Canvas c(size, size);
    const float m = float(size) / 2;
    c.Glow(m, m * 0.85f, m, { 1, 0.96f, 0.88f, 0.5f });
    c.Circle(m, m * 0.85f, m * 0.55f, kAmber);
    c.Circle(m - m * 0.18f, m * 0.68f, m * 0.16f, { 1, 1, 1, 0.6f });
    c.RoundedRect(m - m * 0.25f, m * 1.35f, m * 0.5f, m * 0.35f, 4, kDuskBlue);
    return c;
}

/// A gift box in a colour with a cream ribbon.
Canvas Gift(int size, Rgba colour)
{
    Canvas c(size, size);
    const float s = float(size);
    c.RoundedRect(s * 0.15f, s * 0.35f, s * 0.7f, s * 0.55f, 6, colour);
    c.RoundedRect(s * 0.1f, s * 0.25f, s * 0.8f, s * 0.18f, 5, Shade(colour, 1.15f));
    c.RoundedRect(s * 0.45f, s * 0.25f, s * 0.1f, s * 0.65f, 2, kCream);
    c.Circle(s * 0.4f, s * 0.2f, s * 0.1f, kCream);
    c.Circle(s * 0.6f, s * 0.2f, s * 0.1f, kCream);
    return c;
}

/// The advertisement mark: a teal screen with a cream play triangle.
Canvas AdMark(int size)
{
    Canvas c(size, size);
    const float s = float(size);
    c.RoundedRect(2, s * 0.15f, s - 4, s * 0.7f, s * 0.14f, kTeal);
    for (int x = 0; x < int(s * 0.32f); ++x) {
        const float h = s * 0.36f * (1 - float(x) / (s * 0.32f));
        c.RoundedRect(s * 0.38f + float(x), s * 0.5f - h / 2, 1, h, 0, kCream);
    }
    return c;
}

/// A round tick: the mark of an answer already bought.
Canvas Tick(int size)
{
    Canvas c(size, size);
    const float s = float(size);
    c.Circle(s / 2, s / 2, s / 2 - 1, kTeal);
    for (int i = 0; i < 10; ++i) {
        const float t = float(i) / 9;
        c.Circle(s * (0.28f + 0.16f * t), s * (0.5f + 0.16f * t), s * 0.07f, kCream);
        c.Circle(s * (0.44f + 0.28f * t), s * (0.66f - 0.36f * t), s * 0.07f, kCream);
    }
    return c;
}

/// A heart (two circles over a point), the favour's sign.
Canvas Heart(int size, Rgba colour)
{
    Canvas c(size, size);
    const float s = float(size);
    c.Circle(s * 0.32f, s * 0.38f, s * 0.22f, colour);
    c.Circle(s * 0.68f, s * 0.38f, s * 0.22f, colour);
    for (int y = int(s * 0.4f); y < int(s * 0.9f); ++y) {
        const float half = (s * 0.9f - float(y)) / (s * 0.5f) * s * 0.42f;
        c.RoundedRect(s / 2 - half, float(y), half * 2, 1, 0, colour);
    }
    c.Circle(s * 0.3f, s * 0.33f, s * 0.07f, { 1, 1, 1, 0.5f });
    return c;
}

/// A character's round face chip: skin, hair colour above, eyes; the cat has ears.
Canvas Face(int size, Rgba hair, Rgba eyes, bool cat)
{
    Canvas c(size, size);
    const float s = float(size), m = s / 2;
    c.Circle(m, m, m - 1, kCream);
    c.Circle(m, m, m - 4, Shade(kPetal, 1.0f));
    if (cat) {
        c.Circle(m, m * 1.05f, m * 0.62f, hair);
        c.Circle(m * 0.62f, m * 0.5f, m * 0.22f, hair);
        c.Circle(m * 1.38f, m * 0.5f, m * 0.22f, hair);
        c.Circle(m, m * 1.3f, m * 0.25f, kCream);
    } else {
        c.Circle(m, m * 1.1f, m * 0.56f, { 0.99f, 0.87f, 0.76f, 1 });
        c.RoundedRect(m * 0.42f, m * 0.38f, m * 1.16f, m * 0.42f, m * 0.2f, hair);
    }
    c.Circle(m * 0.78f, m * 1.05f, m * 0.08f, eyes);
    c.Circle(m * 1.22f, m * 1.05f, m * 0.08f, eyes);
    return c;
}

/// A bar of one colour with round ends (gauges and the timer fill from the left).
Canvas Bar(int w, int h, Rgba fill, Rgba shine)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), float(h) / 2, fill);
    c.RoundedRect(4, 3, float(w - 8), float(h) / 2 - 3, float(h) / 4, shine);
    return c;
}

/// The price pill of a gem answer: an amber pill with a small gem at its left.
Canvas PricePill()
{
    Canvas c = Pill(132, 56, kAmber, Shade(kAmber, 0.7f), { 1, 1, 1, 0.2f });
    DrawGem(c, 10, 8, 40);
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
    std::vector<tools::AtlasPiece> choice = {
        { "select_box", AnswerBox({ 0.23f, 0.18f, 0.29f, 0.94f }, kCream), 30 },
        { "select_box_pay", AnswerBox(Shade(kDuskBlue, 1.0f), kAmber), 30 },
        { "select_box_ad", AnswerBox(Shade(kTeal, 0.8f), kCream), 30 },
        { "select_pay", PricePill(), 27 },
        { "200", Gem(64), 0 },
        { "201", HintBulb(64), 0 },
        { "202", AdMark(64), 0 },
        { "210", Gift(64, kPetal), 0 },
        { "211", Gift(64, kAmber), 0 },
        { "212", Gift(64, kTeal), 0 },
        { "213", Gift(64, kDuskBlue), 0 },
        { "214", Gift(64, Shade(kPetal, 0.8f)), 0 },
        { "ad", AdMark(64), 0 },
        { "paid", Tick(48), 0 },
        { "heart", Heart(48, { 0.93f, 0.36f, 0.48f, 1 }), 0 },
        { "MAP_FACE_1", Heart(96, { 0.93f, 0.36f, 0.48f, 1 }), 0 },
        { "MAP_FACE_2", Face(96, { 0.55f, 0.33f, 0.20f, 1 }, kAmber, false), 0 },
        { "MAP_FACE_3", Face(96, kInk, { 0.45f, 0.55f, 0.68f, 1 }, false), 0 },
        { "MAP_FACE_4", Face(96, { 0.98f, 0.62f, 0.45f, 1 }, { 0.30f, 0.60f, 0.35f, 1 }, false), 0 },
        { "MAP_FACE_5", Face(96, { 0.90f, 0.90f, 0.94f, 1 }, { 0.55f, 0.40f, 0.75f, 1 }, false), 0 },
        { "MAP_FACE_6", Face(96, { 0.55f, 0.56f, 0.60f, 1 }, kAmber, true), 0 },
        { "gauge_back", Bar(200, 40, Shade(kInk, 1.2f), { 1, 1, 1, 0.06f }), 19 },
        { "gauge_fill", Bar(200, 40, { 0.93f, 0.36f, 0.48f, 1 }, { 1, 1, 1, 0.25f }), 0 },
        { "timer_back", Bar(200, 24, { 0.11f, 0.12f, 0.17f, 0.7f }, { 1, 1, 1, 0.05f }), 11 },
        { "timer_fill", Bar(200, 24, kAmber, { 1, 1, 1, 0.25f }), 0 },
        { "hint_button", Pill(200, 80, kAmber, Shade(kAmber, 0.7f), { 1, 1, 1, 0.2f }), 39 },
        { "tab_on", Pill(240, 80, kPetal, Shade(kPetal, 0.75f), { 1, 1, 1, 0.2f }), 39 },
        { "tab_off", Pill(240, 80, Shade(kDuskBlue, 1.2f), kDuskBlue, { 1, 1, 1, 0.08f }), 39 },
        { "ad_button", Pill(240, 92, kTeal, Shade(kTeal, 0.7f), { 1, 1, 1, 0.18f }), 45 },
    };
    if (!tools::WriteAtlas(root, "Choice", choice))
        return 1;
    if (!tools::WriteItemAtlas(root + "/../bundles", choice))
        return 1;
    if (!tools::WriteLobbyMetaAtlas(root))
        return 1;
    if (!tools::WriteMetaAtlases(root, root + "/../bundles"))
        return 1;
    if (!tools::WriteLobbyAtlas(root))
        return 1;
    if (!tools::WriteTitleArt(root))
        return 1;
    if (!tools::WriteShopAtlases(root + "/../bundles"))
        return 1;
    if (!tools::WriteCharacterPopupAtlas(root))
        return 1;
    if (!tools::WriteBundleAtlas(root))
        return 1;
    return 0;
}
