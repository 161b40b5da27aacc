#pragma once
// TextLayout: marked-up text laid out in lines for one font and size, and rendered into one ARGB
// surface (what a label turns into a texture). Lines wrap at the break opportunities of Clusters.h
// when a maximum width is given; a word wider than the line is broken between grapheme clusters.
// Pieces of the text that the chosen face cannot draw (Latin digits in a Thai face, a Korean name in a
// Latin face) are drawn with the first face of the cache's fallback chain that has them, baseline to
// baseline; text the chosen face has is drawn with it alone. Code points no face has are drawn as the
// chosen face's missing-glyph box and listed by MissingGlyphs. Positions are in whole pixels, (0, 0) at the
// top-left of the printed text; the effect (shadow, outline) draws outside that rectangle, into the
// padding of the rendered surface.
// A layout keeps a reference to its FontCache, which must outlive it.
#include "engine/core/Enum.h"
#include "engine/ui/text/Clusters.h"
#include "engine/ui/text/FontCache.h"
#include "engine/ui/text/Markup.h"
#include "engine/ui/text/SurfaceBlend.h"

namespace engine {

QUILL_ENUM(TextAlignment, Left, Center, Right, Justified)
QUILL_ENUM(TextEffect, None, Shadow, Outline)

/// Everything that decides where the glyphs go and how they look, apart from the text and colour.
struct TextLayoutSettings {
    FontFace Font { fonts::kNotoSansRegular, 0 };
    FontFace BoldFont;                  ///< a real bold face for bold text; empty: the regular one emboldened
    int FontSize { 24 };                ///< pixels per em
    bool Bold { false };                ///< all of the text bold (as if inside [b])
    bool Markup { true };               ///< false: brackets are plain text (names typed by players)
    int MaxWidth { 0 };                 ///< wrap width in pixels; 0: lines end only at newlines
    int MaxHeight { 0 };                ///< lines that would end below this are dropped; 0: no limit
    int MaxLines { 0 };                 ///< 0: no limit
    TextAlignment Alignment { TextAlignment::Left };
    float SpacingX { 0 };               ///< extra pixels after every cluster
    float SpacingY { 0 };               ///< extra pixels between lines
    TextEffect Effect { TextEffect::None };
    Color EffectColor { 0, 0, 0, 1 };
    Vec2 EffectDistance { 1, 1 };       ///< shadow offset (right, down) or outline thickness, in pixels
    bool operator==(const TextLayoutSettings&) const = default;
};

/// A stretch of one line drawn with one call: one run, one font.
struct TextSlice {
    int Run { 0 };              ///< index into Runs()
    int Face { 0 };             ///< 0: the settings' face, n: the cache's fallback face n - 1 (FallbackFaces())
    uint32_t Begin { 0 };       ///< byte range in PlainText()
    uint32_t End { 0 };
    int X { 0 };                ///< from the start of the line
    int Width { 0 };
};

struct TextLine {
    uint32_t Begin { 0 };       ///< byte range in PlainText(), without trailing spaces and the newline
    uint32_t End { 0 };
    int X { 0 };                ///< offset from the left of the printed rectangle (alignment)
    int Y { 0 };                ///< top of the line
    int Width { 0 };
    std::vector<TextSlice> Slices;
};

/// Extra pixels an effect draws around the printed rectangle.
struct TextPadding {
    int Left { 0 }, Top { 0 }, Right { 0 }, Bottom { 0 };
};

class TextLayout {
public:
    /// Lays the text out at settings.FontSize.
    TextLayout(std::string_view text, const TextLayoutSettings& settings, FontCache& cache = FontCache::Shared());
    /// Lays the text out at the largest size not above settings.FontSize at which it fits MaxWidth,
    /// MaxHeight and MaxLines without dropping anything (never below kMinShrinkSize).
    static TextLayout ShrinkToFit(std::string_view text, const TextLayoutSettings& settings, FontCache& cache = FontCache::Shared());
    static constexpr int kMinShrinkSize = 6;
    /// Surfaces larger than this on either side are cut (textures that large fail on many GPUs).
    static constexpr int kMaxSurfaceSide = 8192;

    const std::string& PlainText() const { return m_Plain; }
    const std::vector<StyledRun>& Runs() const { return m_Runs; }
    const std::vector<TextCluster>& Clusters() const { return m_Clusters; }
    const std::vector<TextLine>& Lines() const { return m_Lines; }
    const TextLayoutSettings& Settings() const { return m_Settings; }
    /// The size the text was laid out at (below settings.FontSize after shrinking).
    int FontSize() const { return m_FontSize; }
    /// The printed rectangle: widest line by all lines.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    /// Whether lines were dropped for MaxLines, MaxHeight or the surface limit.
    bool Truncated() const { return m_Truncated; }
    /// The code points of the text drawn without a glyph, since neither the chosen face nor any
    /// fallback face has them (each once, in order of first appearance; lines dropped for lack of room
    /// included). Empty when every character has its glyph.
    const std::vector<char32_t>& MissingGlyphs() const { return m_Missing; }
    /// Whether some run keeps its tag colour whatever the label colour ([c] with a colour).
    bool HasFixedColors() const;
    TextPadding EffectPadding() const;

    /// The text drawn into a fresh surface of (Width + padding) × (Height + padding): untagged text
    /// in `tint`, tag colours multiplied by it (except under [c], where only its alpha applies).
    /// Null when there is nothing to draw.
    SurfacePtr Render(Color tint = {}) const;

private:
    TextLayout(FontCache& cache, const TextLayoutSettings& settings);
    void Prepare(std::string_view text);
    void Arrange(int fontSize);
    bool Fits() const;

    struct Word;
    std::vector<Word> MeasureWords() const;
    void AddLine(uint32_t firstCluster, uint32_t endCluster, bool paragraphEnd);
    bool RoomForLine() const;
    void Align();

    int RunStyle(int run) const;
    TTF_Font* FontOf(int run, int face) const;
    int Measure(int run, int face, uint32_t begin, uint32_t end) const;
    Color RunColor(int run, Color tint) const;

    FontCache& m_Cache;
    TextLayoutSettings m_Settings;
    std::string m_Plain;
    std::vector<StyledRun> m_Runs;
    std::vector<uint32_t> m_RunStarts;      ///< byte offset of each run in m_Plain
    std::vector<TextCluster> m_Clusters;
    std::vector<int> m_ClusterRun;
    std::vector<int> m_ClusterFace;
    std::vector<char32_t> m_Missing;
    bool m_PrimaryIsBold { false };     ///< the settings' face is itself a bold face
    int m_FontSize { 0 };
    int m_LineAdvance { 0 };
    int m_FontHeight { 0 };
    int m_Ascent { 0 };
    std::vector<TextLine> m_Lines;
    std::vector<bool> m_LineEndsParagraph;
    int m_Width { 0 };
    int m_Height { 0 };
    bool m_Truncated { false };
};

}
