#include "engine/ui/text/TextLayout.h"
#include "engine/core/Log.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <bit>
#include <unistr.h>

namespace engine {

/// Clusters between two break opportunities, measured: the unit of greedy wrapping.
struct TextLayout::Word {
    uint32_t First { 0 };       ///< cluster indexes
    uint32_t End { 0 };
    int Content { 0 };          ///< advance up to the trailing spaces
    int Trailing { 0 };         ///< advance of the trailing spaces
    // Such a word holds just the newline cluster and has no advance.
    bool Newline { false };
};

namespace {

template<class F> void ForEachCodePoint(std::string_view utf8, F&& each)
{
    auto s = reinterpret_cast<const uint8_t*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        ucs4_t cp = 0;
        int len = u8_mbtouc(&cp, s + i, utf8.size() - i);
        i += size_t(len > 0 ? len : 1);
        each(char32_t(cp));
    }
}

// Measuring, wrapping and placing all round here, so they agree on whole pixels: 1.5 counts as 2
// everywhere.
int SpacingPixels(float spacing) { return int(std::lround(spacing)); }

/// Shaping needs the script: HarfBuzz picks the Thai shaper (marks over and under their consonant) or
/// the Hangul one by it; left-to-right covers every language the game ships.
void PrepareFont(TTF_Font* font, const std::string& text)
{
    // Fonts are shared through the cache and keep these settings from their last use, so they are
    // set again before each measurement and each drawing.
    TTF_SetFontScriptName(font, ScriptTag(text));
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
}

}

TextLayout::TextLayout(FontCache& cache, const TextLayoutSettings& settings)
    : m_Cache(cache), m_Settings(settings)
{
}

TextLayout::TextLayout(std::string_view text, const TextLayoutSettings& settings, FontCache& cache)
    : TextLayout(cache, settings)
{
    Prepare(text);
    Arrange(settings.FontSize);
}

TextLayout TextLayout::ShrinkToFit(std::string_view text, const TextLayoutSettings& settings, FontCache& cache)
{
    TextLayout layout(cache, settings);
    layout.Prepare(text);
    layout.Arrange(settings.FontSize);
    // Text that fits keeps the requested size. A size already at or below the minimum is returned
    // as arranged, even when the text overflows.
    if (layout.Fits() || settings.FontSize <= kMinShrinkSize)
        return layout;
    // Fitting is monotonic in the size (smaller glyphs never need more lines), so bisect.
    int low = kMinShrinkSize, high = settings.FontSize - 1, best = kMinShrinkSize;
    // With low 10 and high 29 the first try is 19; if it fits, 20 to 29 remain, otherwise 10 to
    // 18. When no tried size fits, best stays at the minimum and the result may still overflow.
    while (low <= high) {
        int mid = (low + high) / 2;
        layout.Arrange(mid);
        if (layout.Fits()) {
            best = mid;
            low = mid + 1;
        } else
            high = mid - 1;
    }
    // The last size tried may be one that failed, so the lines are rebuilt for the best one.
    if (layout.FontSize() != best)
        layout.Arrange(best);
    return layout;
}

void TextLayout::Prepare(std::string_view text)
{
    bool invalid = false;
    std::string clean = SanitizeUtf8(text, invalid);
    if (invalid)
        Log::Error("Text: invalid UTF-8 in \"{}\"; the bad bytes are drawn as U+FFFD", clean.substr(0, 60));
    if (m_Settings.Markup)
        m_Runs = ParseMarkup(clean);
    else if (!clean.empty())
        m_Runs = { StyledRun { clean, {} } };
    for (const StyledRun& run : m_Runs) {
        m_RunStarts.push_back(uint32_t(m_Plain.size()));
        m_Plain += run.Text;
    }
    m_Clusters = SplitClusters(m_Plain);

    TTF_Font* primary = m_Cache.Get(m_Settings.Font, m_Settings.FontSize);
    // A bold face given as the label's font (no bold flag) draws its fallbacks bold as well.
    const char* styleName = primary ? TTF_FontFaceStyleName(primary) : nullptr;
    m_PrimaryIsBold = styleName && std::string_view(styleName).find("Bold") != std::string_view::npos;
    FaceCoverage& coverage = m_Cache.CoverageOf(m_Settings.Font);
    std::vector<std::pair<char32_t, uint32_t>> drawn;   // a cluster's code points with the faces that have them
    size_t run = 0;
    for (const TextCluster& c : m_Clusters) {
        // A cluster straddling a tag takes the style of where it starts: the cluster stays whole.
        while (run + 1 < m_RunStarts.size() && m_RunStarts[run + 1] <= c.Begin)
            ++run;
        m_ClusterRun.push_back(int(run));
        int face = 0;
        drawn.clear();
        if (!c.Space && !c.Newline) {
            ForEachCodePoint(std::string_view(m_Plain).substr(c.Begin, c.End - c.Begin), [&](char32_t cp) {
                if (FontCache::IsDrawnAsGlyph(cp))
                    drawn.emplace_back(cp, coverage.Of(cp));
            });
        }
        if (!drawn.empty()) {
            // The first face that has the whole cluster (a letter and its marks are shaped together);
            // else the first that has its base character; else the label's face, which draws boxes.
            uint32_t all = ~uint32_t(0);
            for (const auto& d : drawn)
                all &= d.second;
            uint32_t faces = all ? all : drawn.front().second;
            face = faces & 1 ? 0 : faces ? std::countr_zero(faces) : 0;
            for (const auto& d : drawn)
                if (!(d.second >> face & 1) && std::find(m_Missing.begin(), m_Missing.end(), d.first) == m_Missing.end())
                    m_Missing.push_back(d.first);
        }
        m_ClusterFace.push_back(face);
    }
}

// Bold is left out here because FontOf must first know whether a real bold face supplies it.
int TextLayout::RunStyle(int run) const
{
    const TextStyle& s = m_Runs[size_t(run)].Style;
    int style = TTF_STYLE_NORMAL;
    if (s.Italic)
        style |= TTF_STYLE_ITALIC;
    if (s.Underline)
        style |= TTF_STYLE_UNDERLINE;
    if (s.Strikethrough)
        style |= TTF_STYLE_STRIKETHROUGH;
    return style;
}

TTF_Font* TextLayout::FontOf(int run, int face) const
{
    bool bold = m_Settings.Bold || m_Runs[size_t(run)].Style.Bold;
    // A real bold face draws bold itself; a face without one is emboldened by FreeType.
    if (face == 0) {
        bool real = bold && !m_Settings.BoldFont.IsEmpty();
        return m_Cache.Get(real ? m_Settings.BoldFont : m_Settings.Font, m_FontSize,
            RunStyle(run) | (bold && !real ? TTF_STYLE_BOLD : 0));
    }
    const FallbackFace& fallback = m_Cache.FallbackFaces()[size_t(face - 1)];
    bold = bold || m_PrimaryIsBold;
    bool real = bold && !fallback.Bold.IsEmpty();
    return m_Cache.Get(real ? fallback.Bold : fallback.Regular, m_FontSize, RunStyle(run) | (bold && !real ? TTF_STYLE_BOLD : 0));
}

int TextLayout::Measure(int run, int face, uint32_t begin, uint32_t end) const
{
    TTF_Font* font = FontOf(run, face);
    if (!font || begin >= end)
        return 0;
    // SDL_ttf needs a terminated string, which a stretch in the middle of m_Plain is not. The
    // stretch is shaped as a whole, so its width can differ from the sum of its clusters.
    std::string text = m_Plain.substr(begin, end - begin);
    PrepareFont(font, text);
    int w = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
    return w;
}

// "Hello big world" becomes "Hello ", "big " and "world". Keeping trailing spaces apart from the
// content lets a word fit a line that its space would overrun.
std::vector<TextLayout::Word> TextLayout::MeasureWords() const
{
    int spacing = SpacingPixels(m_Settings.SpacingX);
    std::vector<Word> words;
    uint32_t n = uint32_t(m_Clusters.size());
    for (uint32_t i = 0; i < n;) {
        Word w;
        w.First = i;
        if (m_Clusters[i].Newline) {
            w.End = i + 1;
            w.Newline = true;
            words.push_back(w);
            i = w.End;
            continue;
        }
        uint32_t end = i + 1;
        while (end < n && !m_Clusters[end].BreakBefore && !m_Clusters[end].Newline)
            ++end;
        w.End = end;
        // Measure pieces of one run, one face and one kind (spaces apart, so trailing ones are known).
        for (uint32_t p = i; p < end;) {
            uint32_t q = p + 1;
            while (q < end && m_ClusterRun[q] == m_ClusterRun[p] && m_ClusterFace[q] == m_ClusterFace[p]
                && m_Clusters[q].Space == m_Clusters[p].Space)
                ++q;
            // Each cluster is charged one spacing, including the last, which is why Arrange takes
            // one off before comparing with the width.
            int advance = Measure(m_ClusterRun[p], m_ClusterFace[p], m_Clusters[p].Begin, m_Clusters[q - 1].End)
                + spacing * int(q - p);
            if (m_Clusters[p].Space)
                w.Trailing += advance;
            else {
                // Spaces with more text behind them in the same word were not trailing after all,
                // as with a no-break space in "a b", so they move into the content.
                w.Content += w.Trailing + advance;
                w.Trailing = 0;
            }
            p = q;
        }
        words.push_back(w);
        i = end;
    }
    return words;
}

bool TextLayout::RoomForLine() const
{
    size_t n = m_Lines.size();
    if (m_Settings.MaxLines > 0 && n >= size_t(m_Settings.MaxLines))
        return false;
    // Full advances for the lines above plus this line's own height: with advance 30 and font
    // height 28, a third line ends at 2 × 30 + 28 = 88.
    int bottom = int(n) * m_LineAdvance + m_FontHeight;
    // The first line is exempt from MaxHeight so that something is shown; Fits still reports it as
    // too high.
    if (n > 0 && m_Settings.MaxHeight > 0 && bottom > m_Settings.MaxHeight)
        return false;
    return bottom <= kMaxSurfaceSide;
}

void TextLayout::AddLine(uint32_t first, uint32_t end, bool paragraphEnd)
{
    if (!RoomForLine()) {
        // Arrange checks this flag and stops wrapping, so the remaining text is left out.
        m_Truncated = true;
        return;
    }
    // Spaces and the newline at the end get no slice and so do not shift centred or right-aligned
    // text. A line of spaces ends up empty but still takes its row.
    while (end > first && (m_Clusters[end - 1].Space || m_Clusters[end - 1].Newline))
        --end;
    TextLine line;
    uint32_t startByte = first < m_Clusters.size() ? m_Clusters[first].Begin : uint32_t(m_Plain.size());
    line.Begin = startByte;
    line.End = end > first ? m_Clusters[end - 1].End : startByte;
    line.Y = int(m_Lines.size()) * m_LineAdvance;
    int spacing = SpacingPixels(m_Settings.SpacingX);
    // Align can widen gaps only between slices, so a justified line is cut at its break
    // opportunities. The paragraph's last line is not stretched and needs no such cuts.
    bool splitAtBreaks = m_Settings.Alignment == TextAlignment::Justified && !paragraphEnd;
    int x = 0;
    for (uint32_t p = first; p < end;) {
        uint32_t q = p + 1;
        // Character spacing needs each cluster placed by itself; justification needs the gaps apart.
        while (q < end && spacing == 0 && m_ClusterRun[q] == m_ClusterRun[p] && m_ClusterFace[q] == m_ClusterFace[p]
            && !(splitAtBreaks && m_Clusters[q].BreakBefore))
            ++q;
        TextSlice slice;
        slice.Run = m_ClusterRun[p];
        slice.Face = m_ClusterFace[p];
        slice.Begin = m_Clusters[p].Begin;
        slice.End = m_Clusters[q - 1].End;
        slice.X = x;
        slice.Width = Measure(slice.Run, slice.Face, slice.Begin, slice.End);
        x += slice.Width + spacing;
        line.Slices.push_back(slice);
        p = q;
    }
    // The loop adds a spacing after the last slice too. Slices of 40 and 30 with spacing 2 leave x
    // at 74, and the line is 72 wide.
    line.Width = line.Slices.empty() ? 0 : x - spacing;
    m_Lines.push_back(std::move(line));
    // Kept index for index with m_Lines; Align reads it to find the lines it must not stretch.
    m_LineEndsParagraph.push_back(paragraphEnd);
}

void TextLayout::Arrange(int fontSize)
{
    m_FontSize = std::max(fontSize, 1);
    m_Lines.clear();
    m_LineEndsParagraph.clear();
    m_Truncated = false;
    m_Width = m_Height = 0;
    TTF_Font* primary = m_Cache.Get(m_Settings.Font, m_FontSize);
    // Width and height stay 0 here, and Render then returns null.
    if (!primary || m_Clusters.empty())
        return;
    // Line metrics come from the requested face alone, so a fallback face in a line does not
    // change the line distance.
    m_Ascent = TTF_FontAscent(primary);
    m_FontHeight = TTF_FontHeight(primary);
    m_LineAdvance = TTF_FontLineSkip(primary) + SpacingPixels(m_Settings.SpacingY);

    int spacing = SpacingPixels(m_Settings.SpacingX);
    int maxWidth = m_Settings.MaxWidth;
    uint32_t lineStart = 0;
    int lineWidth = 0;
    bool lineEmpty = true;
    for (const Word& w : MeasureWords()) {
        if (m_Truncated)
            break;
        if (w.Newline) {
            // Nothing before the newline still makes a line, so blank lines keep their height.
            // After a final newline lineStart equals the cluster count and no further line is
            // added.
            AddLine(lineStart, w.First, true);
            lineStart = w.End;
            lineWidth = 0;
            lineEmpty = true;
            continue;
        }
        // Trailing spaces may hang over the edge. With a limit of 100 and no spacing, a line at 60
        // still takes a word of content 40 and trailing 5; the line is then at 105 and the next
        // word wraps.
        if (maxWidth > 0 && !lineEmpty && lineWidth + w.Content - spacing > maxWidth) {
            AddLine(lineStart, w.First, false);
            lineStart = w.First;
            lineWidth = 0;
            lineEmpty = true;
        }
        if (maxWidth > 0 && lineEmpty && w.Content - spacing > maxWidth) {
            // A word wider than the line: break it between clusters, never inside one.
            uint32_t partStart = w.First;
            int part = 0;
            for (uint32_t c = w.First; c < w.End && !m_Truncated; ++c) {
                int advance = Measure(m_ClusterRun[c], m_ClusterFace[c], m_Clusters[c].Begin, m_Clusters[c].End) + spacing;
                // Requiring c > partStart puts at least one cluster on each line, even one wider
                // than the limit. With clusters of 30 and a limit of 100, a fourth would reach
                // 120, so it starts the next line.
                if (c > partStart && !m_Clusters[c].Space && part + advance - spacing > maxWidth) {
                    AddLine(partStart, c, false);
                    partStart = c;
                    part = 0;
                }
                part += advance;
            }
            // The last part stays open as the current line, so the next word can still join it.
            lineStart = partStart;
            lineWidth = part;
            lineEmpty = false;
            continue;
        }
        lineWidth += w.Content + w.Trailing;
        lineEmpty = false;
    }
    // The last line is still open when the words run out, and it ends a paragraph.
    if (!m_Truncated && lineStart < m_Clusters.size())
        AddLine(lineStart, uint32_t(m_Clusters.size()), true);
    Align();
}

// Offsets are relative to the widest line, not to MaxWidth, so this must wait until all lines
// exist.
void TextLayout::Align()
{
    for (const TextLine& line : m_Lines)
        m_Width = std::max(m_Width, line.Width);
    m_Width = std::min(m_Width, kMaxSurfaceSide);
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        TextLine& line = m_Lines[i];
        int extra = m_Width - line.Width;
        switch (m_Settings.Alignment) {
        case TextAlignment::Left: break;
        case TextAlignment::Center: line.X = extra / 2; break;
        case TextAlignment::Right: line.X = extra; break;
        case TextAlignment::Justified:
            // The last line of a paragraph stays ragged, as in print.
            if (!m_LineEndsParagraph[i] && line.Slices.size() > 1 && extra > 0) {
                // Three slices with 11 extra pixels move the second by 5 and the third by 11.
                // Multiplying before dividing makes the last slice reach the right edge exactly.
                int gaps = int(line.Slices.size()) - 1;
                for (int k = 1; k <= gaps; ++k)
                    line.Slices[size_t(k)].X += extra * k / gaps;
                line.Width = m_Width;
            }
            break;
        }
    }
    if (!m_Lines.empty())
        m_Height = int(m_Lines.size() - 1) * m_LineAdvance + m_FontHeight;
}

// Limits of zero or less do not apply. A single cluster wider than MaxWidth fails here although
// nothing was truncated.
bool TextLayout::Fits() const
{
    return !m_Truncated && (m_Settings.MaxWidth <= 0 || m_Width <= m_Settings.MaxWidth)
        && (m_Settings.MaxHeight <= 0 || m_Height <= m_Settings.MaxHeight);
}

bool TextLayout::HasFixedColors() const
{
    // [c] without a pushed colour does not count, since RunColor gives such a run the tint.
    return std::any_of(m_Runs.begin(), m_Runs.end(), [](const StyledRun& r) { return r.Style.IgnoreTint && r.Style.HasColor; });
}

TextPadding TextLayout::EffectPadding() const
{
    // Rounding up leaves room for the offsets Render rounds to the nearest pixel: 1.6 pads 2 and
    // shifts by 2, while 1.2 pads 2 and shifts by 1.
    int dx = int(std::ceil(std::abs(m_Settings.EffectDistance.x)));
    int dy = int(std::ceil(std::abs(m_Settings.EffectDistance.y)));
    switch (m_Settings.Effect) {
    case TextEffect::None: return {};
    case TextEffect::Outline: return { dx, dy, dx, dy };
    case TextEffect::Shadow: {
        // Padding is added just where the shadow sticks out: a distance of (3, -2) needs 3 pixels
        // on the right and 2 at the top.
        bool right = m_Settings.EffectDistance.x >= 0, down = m_Settings.EffectDistance.y >= 0;
        return { right ? 0 : dx, down ? 0 : dy, right ? dx : 0, down ? dy : 0 };
    }
    }
    return {};
}

Color TextLayout::RunColor(int run, Color tint) const
{
    const TextStyle& s = m_Runs[size_t(run)].Style;
    if (!s.HasColor)
        return tint;
    if (s.IgnoreTint)
        return { s.Tag.r, s.Tag.g, s.Tag.b, s.Tag.a * tint.a };
    return s.Tag * tint;
}

SurfacePtr TextLayout::Render(Color tint) const
{
    if (m_Width <= 0 || m_Height <= 0)
        return nullptr;
    TextPadding pad = EffectPadding();
    SurfacePtr target = MakeTransparentSurface(std::min(m_Width + pad.Left + pad.Right, kMaxSurfaceSide),
        std::min(m_Height + pad.Top + pad.Bottom, kMaxSurfaceSide));
    if (!target)
        return nullptr;

    struct Piece {
        SurfacePtr Surface;
        int X, Y;
    };
    std::vector<Piece> pieces;
    for (const TextLine& line : m_Lines) {
        for (const TextSlice& slice : line.Slices) {
            TTF_Font* font = FontOf(slice.Run, slice.Face);
            if (!font)
                continue;
            std::string text = m_Plain.substr(slice.Begin, slice.End - slice.Begin);
            PrepareFont(font, text);
            Color c = RunColor(slice.Run, tint);
            SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color { c.R8(), c.G8(), c.B8(), c.A8() }));
            if (!s)
                continue;   // only white space, or SDL_ttf could not draw it: nothing to show
            if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (!s)
                    continue;
            }
            // Faces differ in ascent (a fallback face beside a Thai one): put their baselines together.
            int y = pad.Top + line.Y + m_Ascent - TTF_FontAscent(font);
            pieces.push_back({ std::move(s), pad.Left + line.X + slice.X, y });
        }
    }

    // Effects first, for all pieces, so that no effect covers a neighbouring glyph.
    std::vector<Vec2> offsets;
    Vec2 d = m_Settings.EffectDistance;
    if (m_Settings.Effect == TextEffect::Shadow)
        offsets = { d };
    else if (m_Settings.Effect == TextEffect::Outline)
        offsets = { { -d.x, -d.y }, { 0, -d.y }, { d.x, -d.y }, { -d.x, 0 }, { d.x, 0 }, { -d.x, d.y }, { 0, d.y }, { d.x, d.y } };
    for (const Vec2& o : offsets)
        for (const Piece& p : pieces)
            BlendOver(*p.Surface, *target, p.X + int(std::lround(o.x)), p.Y + int(std::lround(o.y)), &m_Settings.EffectColor);
    for (const Piece& p : pieces)
        BlendOver(*p.Surface, *target, p.X, p.Y);
    return target;
}

}
