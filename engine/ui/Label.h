#pragma once
// Label: a widget that prints marked-up text (see text/Markup.h) inside its rectangle, wrapped at its
// width, in one texture drawn as one quad. The texture is rebuilt only when the text, a style field,
// the size that wraps it or the renderer changes (and, for labels whose texture carries their colour,
// the colour); an unchanged label costs one comparison per frame.
//
// Colour: the texture holds the text in its tag colours (untagged text white) and the quad is tinted by
// the label colour × alpha × panel alpha, so colour and alpha tweens are free. When the colours cannot
// be separated like that (runs under [c] keep their tag colour, effects keep the effect colour) the
// label's colour is baked into the texture and only alpha stays in the tint.
// Placement: lines are aligned by Alignment within the width; the text block sits at the top, middle
// or bottom of the rectangle as the pivot's y is 1, 0.5 or 0. One font pixel is one unit of the node.
// Lifetime: the texture belongs to the renderer of the last Fill, known by its generation number (a
// renderer made later at the same address is another); destroy labels (their scene) before that
// renderer, or call ReleaseTexture first.
#include "engine/core/Enum.h"
#include "engine/handles/SdlHandles.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/TextLayout.h"
#include <optional>

namespace engine {

/// What a label does with text that does not fit its rectangle: Shrink lowers the font size until it
/// fits, ResizeHeight grows the rectangle to the text, Clamp drops the lines below the rectangle, and
/// Free prints every line even where it runs past the rectangle (a caption whose box is only its
/// anchor). Only ResizeHeight and Free declare that the text may leave the box as authored; the
/// player's-eye check (tests/eyecheck) reports cut or overflowing text of the others.
QUILL_ENUM(TextOverflow, Shrink, ResizeHeight, Clamp, Free)

class Label : public Widget {
    QUILL_CLASS(Label, Widget)
    QUILL_FIELDS(m_Text, m_FontPath, m_FontIndex, m_BoldFontPath, m_BoldFontIndex, m_FontSize, m_Bold, m_Markup,
        m_Alignment, m_Overflow, m_Effect, m_EffectColor, m_EffectDistance, m_SpacingX, m_SpacingY, m_MaxLines)
public:
    ~Label() override;

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text);
    FontFace Font() const { return { m_FontPath, m_FontIndex }; }
    /// The face bold runs print with; an empty path means the regular face emboldened.
    FontFace BoldFont() const { return { m_BoldFontPath, m_BoldFontIndex }; }
    /// The face to print with: a font file and the face index inside it (0 for a .ttf).
    void SetFont(std::string_view path, int faceIndex = 0);
    /// A real bold face for bold text; an empty path emboldens the regular face instead.
    void SetBoldFont(std::string_view path, int faceIndex = 0);
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int pixels);
    bool Bold() const { return m_Bold; }
    void SetBold(bool bold);
    /// Whether tags are read (true) or printed as they are (text typed by players).
    void SetMarkup(bool markup);
    TextAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment);
    TextOverflow Overflow() const { return m_Overflow; }
    void SetOverflow(TextOverflow overflow);
    TextEffect Effect() const { return m_Effect; }
    void SetEffect(TextEffect effect, Color color = { 0, 0, 0, 1 }, Vec2 distance = { 1, 1 });
    /// Extra pixels after each character and between lines.
    void SetSpacing(float x, float y);
    /// At most this many lines are printed; 0: no limit.
    void SetMaxLines(int lines);

    /// The size of the printed text in the node's units (lays the text out if it changed).
    Vec2 PrintedSize();
    /// The font size the text is printed at: below FontSize when Shrink had to shrink it.
    int PrintedFontSize();
    /// The current layout (lines, runs), laid out again if anything changed.
    const TextLayout& Layout();
    /// The code points of the text that no face has (the label's nor the fallback chain's), drawn as
    /// boxes; each once, in order. Lays the text out if it changed. A text with any is also logged
    /// once, with the node's path and the code points.
    const std::vector<char32_t>& MissingGlyphs() { return Layout().MissingGlyphs(); }
    /// How many times the texture was built; tells tests and benchmarks that nothing was redone.
    int TextureBuilds() const { return m_TextureBuilds; }
    /// Frees the texture now (it is rebuilt by the next Fill).
    void ReleaseTexture();

    void Fill(DrawContext& context) override;

protected:
    void OnDestroy() override { ReleaseTexture(); }

private:
    TextLayoutSettings CurrentSettings() const;
    void ReportMissingGlyphs();
    template<class T> void Change(T& field, T value);

    std::string m_Text;
    std::string m_FontPath { fonts::kNotoSansRegular };
    int m_FontIndex { 0 };
    std::string m_BoldFontPath;
    int m_BoldFontIndex { 0 };
    int m_FontSize { 24 };
    bool m_Bold { false };
    bool m_Markup { true };
    TextAlignment m_Alignment { TextAlignment::Left };
    TextOverflow m_Overflow { TextOverflow::Clamp };
    TextEffect m_Effect { TextEffect::None };
    Color m_EffectColor { 0, 0, 0, 1 };
    Vec2 m_EffectDistance { 1, 1 };
    float m_SpacingX { 0 };
    float m_SpacingY { 0 };
    int m_MaxLines { 0 };

    // What the current layout was made from, to know when it is stale.
    std::optional<TextLayout> m_Layout;
    std::string m_LaidText;
    TextLayoutSettings m_LaidSettings;
    TextOverflow m_LaidOverflow { TextOverflow::Clamp };
    int m_LayoutVersion { 0 };
    std::string m_ReportedText;     ///< the last text whose missing glyphs were logged

    TexturePtr m_Texture;
    uint64_t m_TextureRenderer { 0 };   ///< generation of the renderer that made m_Texture
    int m_TextureVersion { -1 };
    Color m_TextureTint;
    int m_TextureWidth { 0 };
    int m_TextureHeight { 0 };
    int m_TextureBuilds { 0 };
};

}
