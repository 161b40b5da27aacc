#include "ItemAtlas.h"
#include "Palette.h"
#include <cctype>

namespace tools {

namespace {

using namespace palette;

/// An illustration item: a cream card framing a small scene (sky, sun, hill) tinted by `sky`.
Canvas PictureCard(int size, Rgba sky)
{
    Canvas c(size, size);
    const float s = float(size);
    c.RoundedRect(s * 0.08f, s * 0.12f, s * 0.84f, s * 0.76f, s * 0.08f, kCream);
    c.VerticalGradient(int(s * 0.16f), int(s * 0.2f), int(s * 0.68f), int(s * 0.6f), sky, kPetal);
    c.Circle(s * 0.66f, s * 0.38f, s * 0.09f, kAmber);
    c.RoundedRect(s * 0.16f, s * 0.6f, s * 0.68f, s * 0.2f, s * 0.06f, kTeal);
    return c;
}

}

bool WriteItemAtlas(const std::string& bundles, const std::vector<AtlasPiece>& icons)
{
    std::vector<AtlasPiece> items;
    for (const AtlasPiece& icon : icons)
        if (!icon.Name.empty() && std::isdigit(static_cast<unsigned char>(icon.Name[0])))
            items.push_back(icon);
    // The ten illustrations of the gallery (401-410), each card with its own sky.
    const Rgba skies[] = { kDusk, kTeal, kAmber, kPetal, kInk, kDusk, kTeal, kAmber, kPetal, kInk };
    for (int i = 0; i < 10; ++i)
        items.push_back({ std::to_string(401 + i), PictureCard(64, skies[i]), 0 });
    return WriteAtlas(bundles + "/atlas", "Item", items, AtlasPlace { "Atlas", ".asset" });
}

}
