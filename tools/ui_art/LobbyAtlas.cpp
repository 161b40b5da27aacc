#include "LobbyAtlas.h"
#include "Palette.h"
#include "AtlasSheet.h"
#include "Canvas.h"
#include "TextArt.h"
#include <SDL_ttf.h>
#include <cstdio>
#include <vector>

namespace tools {

namespace {
// The house palette: dusk blue, lamplight amber, sea teal, petal pink, cream, ink.
using namespace palette;
constexpr Rgba kPink = kPetal;

Rgba Darker(Rgba c, float k) { return { c.r * k, c.g * k, c.b * k, c.a }; }

/// A raised rounded button: a darker rim, the fill, a soft shine on the upper half.
Canvas Button(int w, int h, Rgba fill)
{
    Canvas c(w, h);
    c.RoundedRect(0, 3, float(w), float(h - 3), 26, Darker(fill, 0.62f));
    c.RoundedRect(3, 0, float(w - 6), float(h - 8), 24, fill);
    c.RoundedRect(12, 5, float(w - 24), float(h - 8) / 2 - 6, 16, { 1, 1, 1, 0.18f });
    return c;
}

/// A cream speech card with a pink rim (sliced; its tail is a sprite of its own).
Canvas Bubble(int size)
{
    Canvas c(size, size);
    c.RoundedRect(0, 0, float(size), float(size), 36, kPink);
    c.RoundedRect(4, 4, float(size - 8), float(size - 8), 32, kCream);
    return c;
}

/// The bubble's tail, pointing down: rows narrowing to a point, cream inside a pink rim.
Canvas BubbleTail(int w, int h)
{
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float half = float(w) / 2 * (1 - float(y) / float(h));
        c.RoundedRect(float(w) / 2 - half, float(y), 2 * half, 1.5f, 0.5f, kPink);
        if (half > 4)
            c.RoundedRect(float(w) / 2 - half + 4, float(y), 2 * half - 8, 1.5f, 0.5f, kCream);
    }
    return c;
}

Canvas Pill(int w, int h, Rgba fill, Rgba rim)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), float(h) / 2, rim);
    c.RoundedRect(3, 3, float(w - 6), float(h - 6), float(h - 6) / 2, fill);
    return c;
}

Canvas Dot(int size, Rgba fill)
{
    Canvas c(size, size);
    c.Circle(float(size) / 2, float(size) / 2, float(size) / 2 - 1, kCream);
    c.Circle(float(size) / 2, float(size) / 2, float(size) / 2 - 4, fill);
    return c;
}

/// The top bar's drop-down card: the bar's dusk and rim with rounder corners than a pill (sliced).
Canvas MenuCard(int size)
{
    Canvas c(size, size);
    c.RoundedRect(0, 0, float(size), float(size), 22, { 0.45f, 0.40f, 0.62f, 0.95f });
    c.RoundedRect(3, 3, float(size - 6), float(size - 6), 19, { kDusk.r, kDusk.g, kDusk.b, 0.97f });
    return c;
}

/// A letter: a cream envelope with its dusk flap folded down to the middle.
Canvas Envelope(int size)
{
    Canvas c(size, size);
    const float s = float(size);
    c.RoundedRect(s * 0.06f, s * 0.2f, s * 0.88f, s * 0.62f, s * 0.08f, kCream);
    for (int i = 0; i <= 16; ++i) {
        const float t = float(i) / 16.f;
        c.Circle(s * (0.12f + 0.38f * t), s * (0.27f + 0.28f * t), s * 0.045f, kDusk);
        c.Circle(s * (0.88f - 0.38f * t), s * (0.27f + 0.28f * t), s * 0.045f, kDusk);
    }
    return c;
}

/// A gem: a teal disc with a lighter facet.
Canvas Gem(int size)
{
    Canvas c(size, size);
    const float m = float(size) / 2;
    c.Circle(m, m, m - 1, Darker(kTeal, 0.7f));
    c.Circle(m, m, m - 5, kTeal);
    c.RoundedRect(m - 8, m - 12, 10, 10, 4, { 1, 1, 1, 0.55f });
    return c;
}

/// A hint: an amber bulb with a cream glint.
Canvas Hint(int size)
{
    Canvas c(size, size);
    const float m = float(size) / 2;
    c.Circle(m, m - 3, m - 5, kAmber);
    c.RoundedRect(m - 7, float(size) - 14, 14, 10, 3, Darker(kAmber, 0.6f));
    c.Circle(m - 5, m - 9, 5, kCream);
    return c;
}

/// A padlock for the locked navigation buttons.
Canvas Lock(int size)
{
    Canvas c(size, size);
    c.RoundedRect(float(size) * 0.25f, 4, float(size) * 0.5f, float(size) * 0.5f, float(size) * 0.22f, kCream);
    c.RoundedRect(float(size) * 0.34f, 12, float(size) * 0.32f, float(size) * 0.4f, float(size) * 0.14f, kDusk);
    c.RoundedRect(float(size) * 0.15f, float(size) * 0.42f, float(size) * 0.7f, float(size) * 0.52f, 8, kCream);
    c.Circle(float(size) / 2, float(size) * 0.66f, 5, kInk);
    return c;
}

/// An offer icon: a round badge in the offer's colour with a cream rim, and its sign drawn on top.
template<class G> Canvas OfferBadge(int size, Rgba fill, G sign)
{
    Canvas c(size, size);
    const float m = float(size) / 2;
    c.Circle(m, m + 2, m - 1, Darker(fill, 0.55f));
    c.Circle(m, m, m - 2, kCream);
    c.Circle(m, m, m - 6, fill);
    c.Circle(m - m * 0.35f, m - m * 0.4f, m * 0.18f, { 1, 1, 1, 0.25f });
    sign(c, m);
    return c;
}

/// The special deal's sign: a gift box with a cream ribbon and bow.
void GiftSign(Canvas& c, float m)
{
    c.RoundedRect(m * 0.5f, m * 0.85f, m, m * 0.75f, 5, kPink);
    c.RoundedRect(m * 0.42f, m * 0.66f, m * 1.16f, m * 0.28f, 5, Darker(kPink, 1.1f));
    c.RoundedRect(m * 0.9f, m * 0.66f, m * 0.2f, m * 0.94f, 2, kCream);
    c.Circle(m * 0.8f, m * 0.56f, m * 0.15f, kCream);
    c.Circle(m * 1.2f, m * 0.56f, m * 0.15f, kCream);
}

/// The date package's sign: a cream heart.
void HeartSign(Canvas& c, float m)
{
    c.Circle(m * 0.74f, m * 0.8f, m * 0.3f, kCream);
    c.Circle(m * 1.26f, m * 0.8f, m * 0.3f, kCream);
    for (int y = int(m * 0.85f); y < int(m * 1.55f); ++y) {
        const float half = (m * 1.55f - float(y)) / (m * 0.7f) * m * 0.56f;
        c.RoundedRect(m - half, float(y), half * 2, 1, 0, kCream);
    }
}

/// The sign of the button that calls another character to the lobby: two busts, one stepping in
/// front of the other, with an arrow curling round from one to the other.
Canvas ChangeCharacterSign(int w, int h)
{
    Canvas c(w, h);
    const float m = float(h) / 40.f;
    auto bust = [&](float x, float y, Rgba colour) {
        c.RoundedRect(x - 11 * m, y + 9 * m, 22 * m, 13 * m, 6 * m, colour);
        c.Circle(x, y, 7 * m, colour);
    };
    bust(float(w) * 0.36f, 12 * m, Darker(kPink, 0.85f));
    // A dark ring keeps the busts apart where they overlap.
    c.Circle(float(w) * 0.60f, 18 * m, 8.6f * m, kInk);
    c.RoundedRect(float(w) * 0.60f - 12.6f * m, 25.4f * m, 25.2f * m, 14.6f * m, 7 * m, kInk);
    bust(float(w) * 0.60f, 18 * m, kCream);
    // The arrow over the back bust's head: a short bar ending in a head pointing right.
    c.RoundedRect(float(w) * 0.62f, 3.5f * m, 10 * m, 3 * m, 1.5f * m, kAmber);
    for (int i = 0; i < int(5 * m); ++i) {
        const float half = (5 * m - float(i)) * 0.8f;
        c.RoundedRect(float(w) * 0.62f + 10 * m + float(i), 5 * m - half, 1, 2 * half, 0, kAmber);
    }
    return c;
}

/// A digit of the episode number: the game's bold face filled in cream with an ink rim, as the
/// button's own label is drawn (outlined segments read as the boxes of a missing letter).
bool Digit(int digit, Canvas& c)
{
    static constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    constexpr int kSize = 60;
    const char text[2] = { char('0' + digit), 0 };
    // The line's box is taller than a digit (room for descenders): the digit's middle lies a little
    // below the box's.
    const float cx = float(c.Width()) / 2, cy = float(c.Height()) / 2 + kSize * 0.03f;
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if ((dx || dy) && !DrawText(c, kFont, kSize, text, cx + float(dx), cy + float(dy), kInk))
                return false;
    return DrawText(c, kFont, kSize, text, cx, cy, kCream);
}
}

bool WriteLobbyAtlas(const std::string& root)
{
    std::vector<AtlasPiece> pieces = {
        { "story_episode", Button(160, 110, { 0.88f, 0.36f, 0.45f, 1 }), 40 },
        { "story_critical", Button(160, 110, kAmber), 40 },
        { "story_ending", Button(160, 110, { 0.46f, 0.34f, 0.62f, 1 }), 40 },
        { "story_special", Button(160, 110, kTeal), 40 },
        { "bubble", Bubble(140), 44 },
        { "bubble_tail", BubbleTail(40, 28), 0 },
        { "bar", Pill(120, 72, { kDusk.r, kDusk.g, kDusk.b, 0.92f }, { 0.45f, 0.40f, 0.62f, 0.95f }), 34 },
        { "menu_card", MenuCard(96), 30 },
        { "icon_mail", Envelope(48), 0 },
        { "counter", Pill(100, 56, { kInk.r, kInk.g, kInk.b, 0.75f }, { 1, 1, 1, 0.25f }), 27 },
        { "nav_on", Pill(100, 80, kPink, Darker(kPink, 0.7f)), 38 },
        { "nav_off", Pill(100, 80, { 1, 1, 1, 0.0f }, { 1, 1, 1, 0.0f }), 38 },
        { "dot_red", Dot(28, { 0.90f, 0.22f, 0.25f, 1 }), 0 },
        { "icon_gem", Gem(44), 0 },
        { "icon_hint", Hint(44), 0 },
        { "icon_lock", Lock(40), 0 },
        { "ad_button", Button(120, 90, { 0.30f, 0.50f, 0.86f, 1 }), 36 },
        { "icon_special_deal", OfferBadge(96, kAmber, GiftSign), 0 },
        { "icon_date_package", OfferBadge(96, { 0.88f, 0.36f, 0.45f, 1 }, HeartSign), 0 },
        { "icon_change_character", ChangeCharacterSign(56, 44), 0 },
    };
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "ui_art: SDL_ttf could not start: %s\n", TTF_GetError());
        return false;
    }
    bool digits = true;
    for (int d = 0; d <= 9 && digits; ++d) {
        Canvas c(40, 64);
        digits = Digit(d, c);
        pieces.push_back({ "imagefont_" + std::to_string(d), c, 0 });
    }
    TTF_Quit();
    return digits && WriteAtlas(root, "Lobby", pieces);
}

}
