#pragma once
// FontCache: the open fonts of the UI, by (file, face index, pixel size, style), each opened once and
// kept until the cache goes. A font file that cannot be opened is logged once (with its path and face)
// and replaced by the default face, so a bad setting shows text rather than nothing. Code points a
// face lacks are drawn with the first face of the fallback chain that has them (see TextLayout); which
// faces have a code point is asked of FreeType once per face and code point and kept.
//
// The Noto files the game uses come from Debian (fonts-noto-core, fonts-noto-cjk). The CJK collection
// holds ten faces; the indexes below were read with TTF_FontFaceFamilyName on Debian 12's files:
//   0 JP, 1 KR, 2 SC, 3 TC, 4 HK (Noto Sans CJK), 5-9 the same in Noto Sans Mono CJK.
// Main thread only (SDL_ttf is not thread-safe). TTF_Init is called on first use if nobody did.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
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

/// A face of the fallback chain and the face its bold text is drawn in (empty: the regular one emboldened).
struct FallbackFace {
    FontFace Regular;
    FontFace Bold;
    bool operator==(const FallbackFace&) const = default;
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
/// Latin (with Greek and Cyrillic), Hangul, Thai and Han: the four scripts of the nine languages.
std::vector<FallbackFace> DefaultFallbackChain();
}

/// Which faces of one primary face's chain (the primary, then the fallbacks) have each code point,
/// asked once per code point. Bit 0 is the primary face, bit n the fallback face n - 1.
class FaceCoverage {
public:
    static constexpr size_t kMaxFaces = 32;
    explicit FaceCoverage(std::vector<TTF_Font*> fonts) : m_Fonts(std::move(fonts)) { }
    uint32_t Of(char32_t codePoint);

private:
    std::vector<TTF_Font*> m_Fonts;     ///< null where a face cannot be opened at all
    std::unordered_map<char32_t, uint32_t> m_Known;
};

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
    /// Latin letters or digits; a Latin face has no Hangul for a Korean name in an English game).
    /// Default: fonts::DefaultFallbackChain(); the game puts its language's face first. At most
    /// FaceCoverage::kMaxFaces - 1 faces are used.
    const std::vector<FallbackFace>& FallbackFaces() const { return m_Fallbacks; }
    void SetFallbackFaces(std::vector<FallbackFace> faces);
    /// Which faces of `primary`'s chain have each code point; kept until the chain or the default
    /// face changes (do not hold it across those).
    FaceCoverage& CoverageOf(const FontFace& primary);

    /// The font for this face at this pixel size with these TTF_STYLE_* bits; the default face when
    /// the requested one cannot be opened; null only when neither can. Owned by the cache.
    TTF_Font* Get(const FontFace& face, int pixelSize, int style = 0);
    /// Whether the face can be opened (without logging); for checks of settings.
    bool CanOpen(const FontFace& face);

    /// Whether a code point needs a glyph of its own: not spaces, controls, joiners, variation
    /// selectors or other default-ignorable code points, which fonts often leave out.
    static bool IsDrawnAsGlyph(char32_t codePoint);
    /// The code points of the UTF-8 text that the font has no glyph for (each once, in order of first
    /// appearance; only those IsDrawnAsGlyph). Empty means everything can be drawn.
    static std::vector<char32_t> MissingGlyphs(TTF_Font* font, std::string_view utf8);

private:
    using Key = std::tuple<FontFace, int, int>;
    struct Entry {
        TTF_Font* Font { nullptr };
        bool Owned { false };
    };
    TTF_Font* Open(const FontFace& face, int pixelSize, int style);

    FontFace m_Default { fonts::kNotoSansRegular, 0 };
    std::vector<FallbackFace> m_Fallbacks { fonts::DefaultFallbackChain() };
    std::map<Key, Entry> m_Fonts;
    std::map<FontFace, std::unique_ptr<FaceCoverage>> m_Coverage;
    std::set<FontFace> m_Reported;
};

}
