#include "LobbyAtlas.h"
#include "Palette.h"
#include "AtlasSheet.h"
#include "Canvas.h"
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

/// A seven-segment digit in cream with an ink outline, for the episode number.
Canvas Digit(int digit)
{
    // Segments a b c d e f g, lit per digit.
    static constexpr unsigned char kLit[10] = { 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F };
    const int w = 40, h = 64;
    Canvas c(w, h);
    struct Seg { float x, y, w, h; };
    const Seg segs[7] = { { 8, 2, 24, 8 }, { 30, 6, 8, 26 }, { 30, 32, 8, 26 }, { 8, 54, 24, 8 }, { 2, 32, 8, 26 },
        { 2, 6, 8, 26 }, { 8, 28, 24, 8 } };
    for (int pass = 0; pass < 2; ++pass)
        for (int s = 0; s < 7; ++s)
            if (kLit[digit] & (1u << s)) {
                const float grow = pass == 0 ? 2.f : 0.f;
                c.RoundedRect(segs[s].x - grow, segs[s].y - grow, segs[s].w + 2 * grow, segs[s].h + 2 * grow, 4,
                    pass == 0 ? kInk : kCream);
            }
    return c;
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
    };
    for (int d = 0; d <= 9; ++d)
        pieces.push_back({ "imagefont_" + std::to_string(d), Digit(d), 0 });
    return WriteAtlas(root, "Lobby", pieces);
}

}
