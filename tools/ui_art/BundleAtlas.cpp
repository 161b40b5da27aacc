#include "BundleAtlas.h"
#include "AtlasSheet.h"
#include "Canvas.h"
#include "Palette.h"
#include <algorithm>
#include <cmath>

namespace tools {

namespace {

using namespace palette;

Rgba WithAlpha(Rgba c, float a) { return { c.r, c.g, c.b, a }; }
Rgba Mix(Rgba a, Rgba b, float t) { return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t }; }

/// The bar's track: an ink groove with a thin amber rim (nine-sliced).
Canvas Track()
{
    Canvas c(120, 44);
    c.RoundedRect(0, 0, 120, 44, 22, WithAlpha(kAmber, 0.85f));
    c.RoundedRect(3, 3, 114, 38, 19, WithAlpha(kInk, 0.92f));
    c.RoundedRect(8, 26, 104, 10, 5, { 1, 1, 1, 0.05f });
    return c;
}

/// The fill at its drawn size (it is cut from the left, so it is not sliced): lamplight amber
/// warming into petal pink towards the end, a light band on top, rounded ends.
Canvas Fill(int w, int h)
{
    Canvas c(w, h);
    const float r = float(h) / 2;
    for (int x = 0; x < w; ++x) {
        // The height of the rounded ends at this column.
        const float fromEnd = std::min(float(x) + 0.5f, float(w - x) - 0.5f);
        const float inset = fromEnd < r ? r - std::sqrt(std::max(0.f, r * r - (r - fromEnd) * (r - fromEnd))) : 0;
        const float t = float(x) / float(w - 1);
        c.RoundedRect(float(x), inset, 1, float(h) - 2 * inset, 0, Mix(kAmber, kPetal, t * t));
        c.RoundedRect(float(x), std::max(inset, 4.f), 1, std::max(0.f, r - 4 - inset / 2), 0, { 1, 1, 1, 0.22f });
    }
    return c;
}

/// The tips' card: dusk blue, a petal rim, a faint lighter top (nine-sliced).
Canvas TipCard()
{
    Canvas c(96, 96);
    c.RoundedRect(0, 0, 96, 96, 28, WithAlpha(kPetal, 0.75f));
    c.RoundedRect(3, 3, 90, 90, 25, WithAlpha(kDusk, 0.94f));
    c.RoundedRect(8, 6, 80, 30, 14, { 1, 1, 1, 0.05f });
    return c;
}

/// The quill of the game's name: leaning petal barbs on an amber shaft.
Canvas Quill(int size)
{
    Canvas c(size, size);
    const float s = float(size);
    for (int i = 0; i < 9; ++i) {
        const float t = float(i) / 8.f;
        c.Circle(s * (0.34f + t * 0.42f), s * (0.70f - t * 0.52f), s * (0.17f - t * 0.1f), WithAlpha(kPetal, 0.95f));
    }
    for (int i = 0; i < 12; ++i) {
        const float t = float(i) / 11.f;
        c.Circle(s * (0.18f + t * 0.5f), s * (0.88f - t * 0.6f), s * 0.03f, kAmber);
    }
    return c;
}

/// A vertical shade from clear to ink, stretched under the bar and the tips.
Canvas Shade()
{
    Canvas c(8, 256);
    c.VerticalGradient(0, 0, 8, 256, WithAlpha(kInk, 0), WithAlpha(kInk, 0.88f));
    return c;
}

}

bool WriteBundleAtlas(const std::string& root)
{
    std::vector<AtlasPiece> pieces = {
        { "progress_track", Track(), 21 },
        { "progress_fill", Fill(588, 28), 0 },
        { "tip_card", TipCard(), 30 },
        { "quill", Quill(64), 0 },
        { "shade", Shade(), 0 },
    };
    return WriteAtlas(root, "Bundle", pieces);
}

}
