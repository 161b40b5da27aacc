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

/// A rounded card of `w` × `h`: a rim of `rim` colour, the `fill` inside it, a faint light band.
Canvas RimmedCard(int w, int h, float radius, Rgba rim, Rgba fill, float bandY, float bandH)
{
    Canvas c(w, h);
    c.RoundedRect(0, 0, float(w), float(h), radius, rim);
    c.RoundedRect(3, 3, float(w - 6), float(h - 6), radius - 3, fill);
    c.RoundedRect(8, bandY, float(w - 16), bandH, bandH / 2, { 1, 1, 1, 0.05f });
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
        // The bar's track: an ink groove with a thin amber rim.
        { "progress_track", RimmedCard(120, 44, 22, WithAlpha(kAmber, 0.85f), WithAlpha(kInk, 0.92f), 26, 10), 21 },
        { "progress_fill", Fill(588, 28), 0 },
        // The tips' card: dusk blue in a petal rim.
        { "tip_card", RimmedCard(96, 96, 28, WithAlpha(kPetal, 0.75f), WithAlpha(kDusk, 0.94f), 6, 30), 30 },
        { "quill", Quill(64), 0 },
        { "shade", Shade(), 0 },
    };
    return WriteAtlas(root, "Bundle", pieces);
}

}
