#include "ShopAtlas.h"
#include "AtlasSheet.h"
#include "Canvas.h"
#include "Palette.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tools {

namespace {
using namespace palette;

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kThaiFont = "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

/// A language of the game, the headline of the winter sale in it, and a font that has its letters.
struct Language {
    const char* Name;
    const char* Headline;
    const char* Font;
};

constexpr Language kLanguages[] = {
    { "Korean", "겨울 세일", kCjkFont },
    { "English", "Winter Sale", kLatinFont },
    { "German", "Winter-Angebot", kLatinFont },
    { "French", "Soldes d'hiver", kLatinFont },
    { "Spanish", "Ofertas de invierno", kLatinFont },
    { "Portuguese", "Promoção de inverno", kLatinFont },
    { "Indonesian", "Obral Musim Dingin", kLatinFont },
    { "Thai", "ลดราคาหน้าหนาว", kThaiFont },
    { "Chinese", "冬季特惠", kCjkFont },
};

Rgba Tint(Rgba c, float k, float a = 1) { return { c.r * k, c.g * k, c.b * k, a }; }

/// Lays `text` over the canvas centred at (cx, cy) in `colour`, at the largest size up to `size` that
/// fits `maxWidth`; false when the font cannot be opened or the text not drawn.
bool Headline(Canvas& c, const Language& language, int size, float cx, float cy, int maxWidth, Rgba colour)
{
    TTF_Font* font = nullptr;
    for (; size >= 20; size -= 4) {
        font = TTF_OpenFont(language.Font, size);
        int w = 0, h = 0;
        if (!font || (TTF_SizeUTF8(font, language.Headline, &w, &h) == 0 && w <= maxWidth))
            break;
        TTF_CloseFont(font);
        font = nullptr;
    }
    if (!font) {
        std::fprintf(stderr, "ui_art: no size of %s fits the %s headline: %s\n", language.Font, language.Name, TTF_GetError());
        return false;
    }
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, language.Headline, SDL_Color { 255, 255, 255, 255 });
    TTF_CloseFont(font);
    SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(glyphs);
    if (!rgba)
        return false;
    // The glyphs' coverage is their alpha; each covered pixel is blended in the headline's colour.
    const int left = int(cx) - rgba->w / 2, top = int(cy) - rgba->h / 2;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        for (int col = 0; col < rgba->w; ++col)
            if (const uint8_t coverage = pixels[row * rgba->pitch + col * 4 + 3])
                c.RoundedRect(float(left + col), float(top + row), 1, 1, 0, { colour.r, colour.g, colour.b, colour.a * float(coverage) / 255.f });
    SDL_FreeSurface(rgba);
    return true;
}

/// A gift box of the basket: a body, a lid, a cream ribbon.
void GiftBox(Canvas& c, float x, float y, float w, float h, Rgba colour)
{
    c.RoundedRect(x, y + h * 0.25f, w, h * 0.75f, 6, colour);
    c.RoundedRect(x - 4, y + h * 0.12f, w + 8, h * 0.22f, 5, Tint(colour, 1.12f));
    c.RoundedRect(x + w / 2 - 5, y + h * 0.12f, 10, h * 0.88f, 2, kCream);
    c.Circle(x + w / 2 - 9, y + h * 0.08f, 8, kCream);
    c.Circle(x + w / 2 + 9, y + h * 0.08f, 8, kCream);
}

/// The winter sale's picture: a snowy night over a basket with a gift for each of the four, the
/// discount tag, and the headline in the language.
bool WinterSale(const Language& language, Canvas& c)
{
    const int w = c.Width(), h = c.Height();
    c.VerticalGradient(0, 0, w, h, Tint(kDusk, 0.8f), Tint(kTeal, 0.75f));
    uint32_t seed = 20261223u;
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = float(seed % uint32_t(w));
        seed = seed * 1664525u + 1013904223u;
        const float y = float(seed % uint32_t(h));
        c.Circle(x, y, 2.f + float(i % 3), { kCream.r, kCream.g, kCream.b, 0.35f + float(i % 4) * 0.12f });
    }
    // Snow on the ground, the basket and its gifts.
    c.RoundedRect(-20, float(h) - 70, float(w) + 40, 110, 50, { 0.97f, 0.96f, 1.0f, 1 });
    GiftBox(c, 150, 150, 70, 80, kPetal);
    GiftBox(c, 225, 135, 80, 95, Tint(kPetal, 0.8f));
    GiftBox(c, 310, 150, 70, 80, kTeal);
    GiftBox(c, 260, 175, 60, 60, kAmber);
    c.RoundedRect(130, 215, 280, 110, 28, Tint(kAmber, 0.62f));
    c.RoundedRect(138, 222, 264, 95, 24, Tint(kAmber, 0.85f));
    for (int i = 0; i < 6; ++i)
        c.RoundedRect(150.f + float(i) * 44, 226, 8, 86, 4, Tint(kAmber, 0.65f));
    // The discount tag.
    c.Circle(450, 230, 58, kCream);
    c.Circle(450, 230, 52, { 0.88f, 0.36f, 0.45f, 1 });
    const Language tag { language.Name, "-33%", kLatinFont };
    if (!Headline(c, tag, 40, 450, 230, 96, kCream))
        return false;
    // The headline on a soft band, with a dusk shadow so it reads over the snow.
    c.RoundedRect(40, 28, float(w) - 80, 84, 42, { kInk.r, kInk.g, kInk.b, 0.45f });
    return Headline(c, language, 56, float(w) / 2 + 2, 72, w - 120, Tint(kInk, 1, 0.7f))
        && Headline(c, language, 56, float(w) / 2, 69, w - 120, kCream);
}

/// An illustration item: a cream frame round a small evening scene.
Canvas FramedPicture(int size)
{
    Canvas c(size, size);
    const float s = float(size);
    c.RoundedRect(s * 0.08f, s * 0.14f, s * 0.84f, s * 0.72f, 6, kAmber);
    c.RoundedRect(s * 0.14f, s * 0.2f, s * 0.72f, s * 0.6f, 4, kCream);
    c.VerticalGradient(int(s * 0.2f), int(s * 0.26f), int(s * 0.6f), int(s * 0.48f), kDusk, kPetal);
    c.Circle(s * 0.62f, s * 0.42f, s * 0.07f, kCream);
    c.RoundedRect(s * 0.2f, s * 0.6f, s * 0.6f, s * 0.14f, 3, Tint(kTeal, 0.8f));
    return c;
}

bool IsItemCode(const std::string& name) { return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos; }

}

bool WriteItemAtlas(const std::string& bundles, const std::vector<AtlasPiece>& icons)
{
    std::vector<AtlasPiece> items;
    for (const AtlasPiece& icon : icons)
        if (IsItemCode(icon.Name))
            items.push_back(icon);
    for (int code = 401; code <= 410; ++code)
        items.push_back({ std::to_string(code), FramedPicture(64), 0 });
    std::filesystem::create_directories(bundles + "/atlas/Atlas");
    return WriteAtlas(bundles + "/atlas", "Item", items, { "Atlas", ".asset" });
}

bool WriteShopAtlases(const std::string& bundles)
{
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "ui_art: SDL_ttf could not start: %s\n", TTF_GetError());
        return false;
    }
    const std::string root = bundles + "/atlas";
    std::filesystem::create_directories(root + "/Atlas");
    bool ok = true;
    for (const Language& language : kLanguages) {
        Canvas sale(540, 380);
        ok = ok && WinterSale(language, sale)
            && WriteAtlas(root, std::string("Shop_") + language.Name, { { "sale_winter", sale, 0 } }, { "Atlas", ".asset" });
    }
    TTF_Quit();
    if (!ok)
        std::fprintf(stderr, "ui_art: the shop atlases could not be written\n");
    return ok;
}

}
