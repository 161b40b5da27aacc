#pragma once
// FontCache: the open fonts of the UI, by (file, face index, pixel size, style), each opened once and
// kept until the cache goes. A font file that cannot be opened is logged once (with its path and face)
// and replaced by the default face, so a bad setting shows text rather than nothing. Code points a
// face lacks are drawn with the fallback faces (see TextLayout).
//
// The Noto files the game uses come from Debian (fonts-noto-core, fonts-noto-cjk). The CJK collection
// holds ten faces; the indexes below were read with TTF_FontFaceFamilyName on Debian 12's files:
//   0 JP, 1 KR, 2 SC, 3 TC, 4 HK (Noto Sans CJK), 5-9 the same in Noto Sans Mono CJK.
// Main thread only (SDL_ttf is not thread-safe). TTF_Init is called on first use if nobody did.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One face of a font file (a .ttc collection holds several; a .ttf has face 0 only).
struct FontFace {
    std::string Path;
    int Index { 0 };
    bool IsEmpty() const { return Path.empty(); }
    bool operator==(const FontFace&) const = default;
    auto operator<=>(const FontFace&) const = default;
};

namespace fonts {
inline constexpr const char* kNotoSansRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline constexpr const char* kNotoSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
inline constexpr const char* kNotoSansThaiRegular = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
inline constexpr const char* kNotoSansThaiBold = "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf";
inline constexpr const char* kNotoSansCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kNotoSansCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
inline constexpr int kCjkJapaneseIndex = 0;
inline constexpr int kCjkKoreanIndex = 1;
inline constexpr int kCjkSimplifiedChineseIndex = 2;
inline constexpr int kCjkTraditionalChineseIndex = 3;
}

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The cache labels use. Lives until the end of the program.
    static FontCache& Shared();

    /// The face used in place of one that cannot be opened. Default: Noto Sans Regular.
    const FontFace& DefaultFace() const { return m_Default; }
    void SetDefaultFace(FontFace face);
    /// Faces tried, in order, for code points the requested face does not have (Thai fonts have no
    /// Latin letters or digits, for one). Default: Noto Sans Regular.
    const std::vector<FontFace>& FallbackFaces() const { return m_Fallbacks; }
    void SetFallbackFaces(std::vector<FontFace> faces) { m_Fallbacks = std::move(faces); }

    /// The font for this face at this pixel size with these TTF_STYLE_* bits; the default face when
    /// the requested one cannot be opened; null only when neither can. Owned by the cache.
    TTF_Font* Get(const FontFace& face, int pixelSize, int style = 0);
    /// Whether the face can be opened (without logging); for checks of settings.
    bool CanOpen(const FontFace& face);

    /// The code points of the UTF-8 text that the font has no glyph for (each once, in order of first
    /// appearance; controls and spaces are not asked). Empty means everything can be drawn.
    static std::vector<char32_t> MissingGlyphs(TTF_Font* font, std::string_view utf8);

private:
    using Key = std::tuple<FontFace, int, int>;
    struct Entry {
        TTF_Font* Font { nullptr };
        bool Owned { false };
    };
    TTF_Font* Open(const FontFace& face, int pixelSize, int style);

    FontFace m_Default { fonts::kNotoSansRegular, 0 };
    std::vector<FontFace> m_Fallbacks { FontFace { fonts::kNotoSansRegular, 0 } };
    std::map<Key, Entry> m_Fonts;
    std::set<FontFace> m_Reported;
};

}
