#include "CharacterPopupAtlas.h"
#include "AtlasSheet.h"
#include "Palette.h"

namespace tools {

namespace {

using namespace palette;

constexpr int kWidth = 120, kHeight = 88, kCap = 44;

Rgba Scaled(Rgba c, float f) { return { c.r * f, c.g * f, c.b * f, c.a }; }

/// A raised capsule: a darker lip under the body and a soft band of light across its top. Nine-sliced
/// with caps of kCap, so a mark drawn inside the left cap keeps its shape at any width.
Canvas Capsule(Rgba body)
{
    Canvas c(kWidth, kHeight);
    const float r = float(kHeight - 4) / 2;
    c.RoundedRect(0, 4, float(kWidth), float(kHeight - 4), r, Scaled(body, 0.68f));
    c.RoundedRect(0, 0, float(kWidth), float(kHeight - 6), r - 1, body);
    c.RoundedRect(12, 5, float(kWidth - 24), float(kHeight) * 0.32f, float(kHeight) * 0.16f, { 1, 1, 1, 0.22f });
    return c;
}

/// The advertisement look: a cream play mark in the left cap.
Canvas WithPlayMark(Canvas c)
{
    const float x = 16, mid = float(kHeight - 6) / 2, h = 26;
    for (int i = 0; i < 20; ++i) {
        const float half = h / 2 * (1 - float(i) / 20);
        c.RoundedRect(x + float(i), mid - half, 1, half * 2, 0, kCream);
    }
    return c;
}

/// The shop look: a cream gem (what the shop sells) in the left cap.
Canvas WithGemMark(Canvas c)
{
    const float cx = 28, top = float(kHeight - 6) / 2 - 13, h = 26;
    for (int row = 0; row < int(h); ++row) {
        const float t = float(row) / h;
        // A flat crown over a pointed base.
        const float half = t < 0.35f ? 7 + t * 17 : (1 - t) / 0.65f * 13;
        c.RoundedRect(cx - half, top + float(row), half * 2, 1, 0, t < 0.35f ? Rgba { 1, 1, 1, 1 } : kCream);
    }
    return c;
}

}

bool WriteCharacterPopupAtlas(const std::string& root)
{
    const Rgba rose { 0.88f, 0.36f, 0.45f, 1 }, grey { 0.62f, 0.60f, 0.70f, 1 }, green { 0.36f, 0.70f, 0.48f, 1 },
        violet { 0.55f, 0.40f, 0.75f, 1 };
    std::vector<AtlasPiece> pieces = {
        { "bt_red", Capsule(rose), kCap },
        { "bt_gray", Capsule(grey), kCap },
        { "bt_green", Capsule(green), kCap },
        { "bt_blue", WithPlayMark(Capsule(kTeal)), kCap },
        { "bt_purple", WithGemMark(Capsule(violet)), kCap },
    };
    return WriteAtlas(root, "CharacterPopup", pieces);
}

}
