#include "engine/ui/text/TextLayout.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <unigbrk.h>

using namespace engine;

namespace {

// A maxWidth of 0 means no limit, so the text then breaks only at its newlines.
TextLayoutSettings Settings(FontFace face, int size, int maxWidth = 0)
{
    TextLayoutSettings s;
    s.Font = std::move(face);
    s.FontSize = size;
    s.MaxWidth = maxWidth;
    return s;
}

const FontFace kLatin { fonts::kNotoSansRegular, 0 };
const FontFace kThai { fonts::kNotoSansThaiRegular, 0 };
const FontFace kKorean { fonts::kNotoSansCjkRegular, fonts::kCjkKoreanIndex };
const FontFace kChinese { fonts::kNotoSansCjkRegular, fonts::kCjkSimplifiedChineseIndex };

/// Byte offsets where a grapheme cluster starts, computed apart from the layout.
std::vector<bool> GraphemeStarts(const std::string& s)
{
    // u8_grapheme_breaks fills one entry per byte, nonzero where a cluster starts and 0 on the
    // bytes inside it.
    std::vector<char> breaks(s.size());
    u8_grapheme_breaks(reinterpret_cast<const uint8_t*>(s.data()), s.size(), breaks.data());
    std::vector<bool> starts(s.size() + 1, false);
    for (size_t i = 0; i < s.size(); ++i)
        starts[i] = breaks[i] != 0;
    // The end of the text counts as a boundary too. The extra element lets a line's End be looked
    // up like its Begin, even when it equals the size.
    starts[s.size()] = true;
    return starts;
}

// Cuts each line out of the plain text by its offsets, so a space dropped at a break shows up in
// neither of the two lines.
std::vector<std::string> LineTexts(const TextLayout& layout)
{
    std::vector<std::string> out;
    for (const TextLine& line : layout.Lines())
        out.push_back(layout.PlainText().substr(line.Begin, line.End - line.Begin));
    return out;
}

struct WrapCase {
    const char* Name;
    FontFace Face;
    const char* Text;
};

// Thai with stacked marks (tone over vowel), Korean with one syllable written as decomposed jamo,
// a family emoji joined by ZWJ, and a letter with two combining accents.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.Name; }

// The clusters here span many bytes. The decomposed syllable is three code points of three bytes
// each, so none of the eight offsets inside its nine bytes may be a cut. One family emoji takes 4
// + 3 + 4 + 3 + 4 = 18 bytes and still has to stay whole.
const WrapCase kWrapCases[] = {
    { "thai", kThai, "ผู้ใหญ่ที่นี่น่ารักมาก ก็ได้ค่ะ สวัสดีครับผมชื่อสมชาย" },
    { "korean", kKorean, "안녕하세요 \u1100\u1161\u11A8 여러분 반갑습니다 오늘도좋은하루" },
    { "emoji", kLatin, "go \U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F468\u200D\U0001F469\u200D\U0001F467 now e\u0301\u0323e\u0301\u0323e\u0301\u0323" },
    { "chinese", kChinese, "我们今天去公园散步，天气很好。「你好」他说" },
};

class WrapTable : public testing::TestWithParam<WrapCase> { };

TEST_P(WrapTable, NeverSplitsAClusterAndKeepsToTheWidth)
{
    const WrapCase& c = GetParam();
    // From a line narrower than one character up to the whole text on one line.
    for (int width : { 1, 12, 30, 45, 70, 100, 150, 250, 0 }) {
        SCOPED_TRACE(width);
        TextLayout layout(c.Text, Settings(c.Face, 20, width));
        const std::string& plain = layout.PlainText();
        std::vector<bool> starts = GraphemeStarts(plain);
        ASSERT_FALSE(layout.Lines().empty());
        // Carried from line to line so that overlaps and gaps both show. After the loop it must
        // equal the size of the text, which catches words lost at the end.
        uint32_t previousEnd = 0;
        for (const TextLine& line : layout.Lines()) {
            EXPECT_TRUE(starts[line.Begin] && starts[line.End]) << "line [" << line.Begin << ", " << line.End << ") cuts a cluster";
            for (const TextSlice& s : line.Slices)
                EXPECT_TRUE(starts[s.Begin] && starts[s.End]) << "slice cuts a cluster";
            // Lines follow each other; only spaces are left out between them.
            EXPECT_GE(line.Begin, previousEnd);
            for (uint32_t i = previousEnd; i < line.Begin; ++i)
                EXPECT_EQ(plain[i], ' ') << "text lost at " << i;
            previousEnd = line.End;
            // Only a line of one cluster may be wider than the width: it cannot be split.
            int clusters = int(std::count(starts.begin() + line.Begin, starts.begin() + line.End, true));
            if (width > 0 && clusters > 1) {
                EXPECT_LE(line.Width, width) << plain.substr(line.Begin, line.End - line.Begin);
            }
        }
        EXPECT_EQ(previousEnd, plain.size());
        EXPECT_FALSE(layout.Truncated());
        if (width == 0) {
            EXPECT_EQ(layout.Lines().size(), 1u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TextLayout, WrapTable, testing::ValuesIn(kWrapCases), [](const auto& info) { return std::string(info.param.Name); });

// Measures the text on a single line at size 20, the size the break test wraps at, so its limits
// follow the real fonts.
int WidthOf(const FontFace& face, const char* text) { return TextLayout(text, Settings(face, 20)).Width(); }

TEST(TextLayout, BreaksLatinAndThaiAtSpacesAndCjkBetweenCharacters)
{
    // The limit is the measured first line plus 2 pixels of slack, which leaves no room for
    // another word.
    TextLayout latin("The quick brown fox jumps", Settings(kLatin, 20, WidthOf(kLatin, "The quick brown") + 2));
    EXPECT_EQ(LineTexts(latin), (std::vector<std::string> { "The quick brown", "fox jumps" }));

    // Two Thai words that each fit, but not together: the break falls at the space, not inside a word.
    int thaiWidth = std::max(WidthOf(kThai, "สวัสดีครับ"), WidthOf(kThai, "ขอบคุณมาก")) + 2;
    TextLayout thai("สวัสดีครับ ขอบคุณมาก", Settings(kThai, 20, thaiWidth));
    EXPECT_EQ(LineTexts(thai), (std::vector<std::string> { "สวัสดีครับ", "ขอบคุณมาก" }));

    // Chinese breaks between any two characters...
    TextLayout chinese("我们今天去公园散步天气很好", Settings(kChinese, 20, WidthOf(kChinese, "我们今天") + 2));
    // Four characters fit on a line, so the thirteen split into 4, 4, 4 and 1.
    EXPECT_EQ(LineTexts(chinese), (std::vector<std::string> { "我们今天", "去公园散", "步天气很", "好" }));
    // ...but a line never starts with closing punctuation: the character before it moves down too.
    TextLayout comma("我们今天去公园散步，天气很好。", Settings(kChinese, 20, WidthOf(kChinese, "我们今天去公园散步") + 2));
    // Nine characters would fit, but the tenth is the comma. The first line therefore ends after
    // eight, and 步 opens the second with the comma behind it.
    EXPECT_EQ(LineTexts(comma), (std::vector<std::string> { "我们今天去公园散", "步，天气很好。" }));
}

struct BreakCase {
    const char* Name;
    FontFace Face;
    const char* Text;
    const char* Fits;   ///< the line is this text's width (+2 px)
    std::vector<std::string> Lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.Name; }

// Each width leaves room for part of the next word, so a break inside a word would show.
const BreakCase kBreakCases[] = {
    // Korean keeps its words whole: breaks at spaces only.
    { "korean_sentence", kKorean, "오늘은 레몬 라떼를 마시나요", "오늘은 레몬 라떼를 마시", { "오늘은 레몬 라떼를", "마시나요" } },
    { "korean_popup", kKorean, "메일을 삭제했습니다", "메일을 삭제했", { "메일을", "삭제했습니다" } },
    // A Korean word wider than the line alone still breaks between syllables.
    { "korean_overlong_word", kKorean, "네 가나다라마바사아자", "가나다라", { "네", "가나다라", "마바사아", "자" } },
    // A Latin name with a Korean particle is one word.
    { "korean_latin", kKorean, "새 Quillory에서 왔어요", "새 Quillory에", { "새", "Quillory에서", "왔어요" } },
    // Thai breaks between dictionary words, none of them cut.
    { "thai_words", kThai, "ได้รับหนึ่งในรางวัลเหล่านี้", "ได้รับหนึ่งในราง", { "ได้รับหนึ่งใน", "รางวัลเหล่านี้" } },
    { "thai_narrow", kThai, "ได้รับหนึ่งในรางวัลเหล่านี้", "ได้รับหนึ่", { "ได้รับ", "หนึ่งใน", "รางวัล", "เหล่านี้" } },
    { "thai_sentence", kThai, "ขอบคุณที่เล่นเกมของเรา", "ขอบคุณที่เล่นเก", { "ขอบคุณที่เล่น", "เกมของเรา" } },
    // Chinese still breaks between any two ideographs.
    { "chinese", kChinese, "我们今天去公园散步", "我们今天去", { "我们今天去", "公园散步" } },
};

class BreakTable : public testing::TestWithParam<BreakCase> { };

TEST_P(BreakTable, BreaksWhereAReaderOfTheLanguageExpects)
{
    const BreakCase& c = GetParam();
    TextLayout layout(c.Text, Settings(c.Face, 20, WidthOf(c.Face, c.Fits) + 2));
    EXPECT_EQ(LineTexts(layout), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(TextLayout, BreakTable, testing::ValuesIn(kBreakCases), [](const auto& info) { return std::string(info.param.Name); });

TEST(TextLayout, HardNewlinesEndLinesAndKeepEmptyOnes)
{
    TextLayout layout("one\n\nthree", Settings(kLatin, 20));
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string> { "one", "", "three" }));
    // The empty line takes up a full line height, so the third line starts at twice the Y of the
    // second.
    EXPECT_EQ(layout.Lines()[2].Y, 2 * (layout.Lines()[1].Y));
}

TEST(TextLayout, AlignsLinesInsideTheWidestOne)
{
    const char* text = "wide line of text\nmid line\nshort";
    for (TextAlignment a : { TextAlignment::Left, TextAlignment::Center, TextAlignment::Right }) {
        TextLayoutSettings s = Settings(kLatin, 20);
        s.Alignment = a;
        TextLayout layout(text, s);
        ASSERT_EQ(layout.Lines().size(), 3u);
        int width = layout.Width();
        // Without a MaxWidth the layout is as wide as its longest line, here the first, and the
        // shorter ones shift inside that width.
        EXPECT_EQ(width, layout.Lines()[0].Width);
        for (const TextLine& line : layout.Lines()) {
            int extra = width - line.Width;
            // Integer division rounds an odd remainder down: with 7 pixels to spare a centred line
            // starts at 3.
            int expected = a == TextAlignment::Left ? 0 : a == TextAlignment::Center ? extra / 2 : extra;
            EXPECT_EQ(line.X, expected) << EnumName(a);
        }
    }
}

TEST(TextLayout, JustifiesEveryLineButTheLastOfAParagraph)
{
    TextLayoutSettings s = Settings(kLatin, 20, 200);
    s.Alignment = TextAlignment::Justified;
    TextLayout layout("a few words that wrap over some lines here", s);
    ASSERT_GE(layout.Lines().size(), 3u);
    const auto& lines = layout.Lines();
    // Stops before the last line, which ends the paragraph and keeps its natural width.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Width, layout.Width());
        // The line's Width alone could claim the full width without any word having moved, so the
        // right edge of the last slice is checked as well.
        const TextSlice& last = lines[i].Slices.back();
        EXPECT_NEAR(last.X + last.Width, layout.Width(), 1) << "line " << i << " not stretched to the edge";
    }
    EXPECT_LT(lines.back().Width, layout.Width());
}

TEST(TextLayout, CharacterAndLineSpacingWiden)
{
    TextLayout plain("abc\ndef", Settings(kLatin, 20));
    TextLayoutSettings s = Settings(kLatin, 20);
    s.SpacingX = 3;
    s.SpacingY = 5;
    TextLayout spaced("abc\ndef", s);
    // Three letters have two gaps, so a spacing of 3 adds 6 pixels. Adding it after the last
    // letter as well would give 9, which the tolerance of 2 does not let through.
    EXPECT_NEAR(spaced.Lines()[0].Width, plain.Lines()[0].Width + 2 * 3, 2);
    EXPECT_EQ(spaced.Lines()[1].Y, plain.Lines()[1].Y + 5);
}

TEST(TextLayout, MaxLinesAndMaxHeightDropLinesAndShrinkingFitsInstead)
{
    const char* text = "one two three four five six seven eight nine ten";
    TextLayoutSettings s = Settings(kLatin, 24, 120);
    s.MaxLines = 2;
    TextLayout clamped(text, s);
    EXPECT_EQ(clamped.Lines().size(), 2u);
    EXPECT_TRUE(clamped.Truncated());

    // Zero lifts the line limit, so the full height can be measured. Half of that height then
    // becomes the limit, which cannot hold all the lines at this size.
    s.MaxLines = 0;
    TextLayout full(text, s);
    s.MaxHeight = full.Height() / 2;
    TextLayout cut(text, s);
    EXPECT_LE(cut.Height(), s.MaxHeight);
    EXPECT_TRUE(cut.Truncated());

    // Same text and limits as the cut layout, but here the font size gives way instead of the
    // lines.
    TextLayout shrunk = TextLayout::ShrinkToFit(text, s);
    EXPECT_LT(shrunk.FontSize(), 24);
    EXPECT_FALSE(shrunk.Truncated());
    EXPECT_LE(shrunk.Height(), s.MaxHeight);
    // The last line must reach the end of the text, or a layout that had lost words could still
    // pass the height check.
    EXPECT_EQ(StripMarkup(text).size(), shrunk.Lines().back().End);
    // The largest size that fits: one pixel more would not.
    TextLayoutSettings bigger = s;
    bigger.FontSize = shrunk.FontSize() + 1;
    TextLayout next(text, bigger);
    EXPECT_TRUE(next.Truncated() || next.Height() > s.MaxHeight);
}

TEST(TextLayout, DigitsInThaiTextComeFromTheFallbackFace)
{
    TextLayout layout("ราคา 100 บาท", Settings(kThai, 20));
    ASSERT_EQ(layout.Lines().size(), 1u);
    std::vector<int> faces;
    for (const TextSlice& s : layout.Lines()[0].Slices)
        faces.push_back(s.Face);
    // Thai, then the digits (with the spaces, which the Thai face has), then Thai again.
    ASSERT_GE(faces.size(), 3u);
    EXPECT_EQ(faces.front(), 0);
    EXPECT_EQ(faces.back(), 0);
    EXPECT_NE(std::find(faces.begin(), faces.end(), 1), faces.end());
    for (const TextSlice& s : layout.Lines()[0].Slices) {
        FontFace face = s.Face == 0 ? kThai : FontCache::Shared().FallbackFaces()[size_t(s.Face - 1)].Regular;
        TTF_Font* font = FontCache::Shared().Get(face, 20);
        EXPECT_TRUE(FontCache::MissingGlyphs(font, layout.PlainText().substr(s.Begin, s.End - s.Begin)).empty());
    }
}

TEST(TextLayout, InvalidUtf8IsLoggedAndDrawnAsReplacement)
{
    LogCapture log;
    // The literal is split after \xfe because a hex escape takes in every hex digit that follows
    // it, and c and d are hex digits.
    TextLayout layout("ab\xff\xfe" "cd", Settings(kLatin, 20));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid UTF-8"));
    // Each bad byte becomes a U+FFFD of its own; the two are not merged into one.
    EXPECT_EQ(layout.PlainText(), "ab\uFFFD\uFFFDcd");
    EXPECT_EQ(layout.Lines().size(), 1u);
}

/// Pixels of an ARGB8888 surface.
uint32_t Pixel(const SDL_Surface& s, int x, int y) { return static_cast<const uint32_t*>(s.pixels)[size_t(y) * size_t(s.pitch / 4) + size_t(x)]; }

// The predicate gets the whole ARGB value with alpha in the top byte, so callers mask with
// 0xFFFFFF to compare colour alone.
int CountPixels(const SDL_Surface& s, auto&& predicate)
{
    int n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            n += predicate(Pixel(s, x, y)) ? 1 : 0;
    return n;
}

TEST(TextLayout, RendersRunColoursAndEffectsIntoOnePaddedSurface)
{
    TextLayoutSettings s = Settings(kLatin, 24);
    s.Effect = TextEffect::Outline;
    s.EffectColor = Color { 0, 0, 1, 1 };
    s.EffectDistance = { 2, 2 };
    TextLayout layout("[ff0000]Red[-] text", s);
    SurfacePtr surface = layout.Render();
    ASSERT_TRUE(surface);
    // The outline reaches 2 pixels out on every side, so width and height each grow by 2 * 2 = 4.
    EXPECT_EQ(surface->w, layout.Width() + 4);
    EXPECT_EQ(surface->h, layout.Height() + 4);
    // Counting only pixels of full alpha leaves out the partly transparent edges of the glyphs.
    auto opaque = [](uint32_t p) { return (p >> 24) == 255; };
    int red = CountPixels(*surface, [&](uint32_t p) { return opaque(p) && (p & 0xFFFFFF) == 0xFF0000; });
    int whiteText = CountPixels(*surface, [&](uint32_t p) { return opaque(p) && (p & 0xFFFFFF) == 0xFFFFFF; });
    int blue = CountPixels(*surface, [&](uint32_t p) { return opaque(p) && (p & 0xFFFFFF) == 0x0000FF; });
    EXPECT_GT(red, 20);
    EXPECT_GT(whiteText, 20);
    EXPECT_GT(blue, red) << "the outline surrounds the glyphs";

    // Anti-aliased edges keep their colour: no dark fringe from blending onto transparency.
    s.Effect = TextEffect::None;
    SurfacePtr white = TextLayout("Plain text", s).Render();
    // Any alpha above 0 counts here, so even a faint edge pixel has to be pure white underneath.
    EXPECT_EQ(CountPixels(*white, [](uint32_t p) { return (p >> 24) > 0 && (p & 0xFFFFFF) != 0xFFFFFF; }), 0);

    // Under a tint untagged text takes the tint, tagged text the product.
    SurfacePtr tinted = TextLayout("[ff0000]Red[-] text", s).Render(Color { 0.5f, 1, 1, 1 });
    // Half of 255 rounds to 0x80. White times the tint gives 80FFFF, and red gives 800000 because
    // it has no green or blue for the tint to keep.
    EXPECT_GT(CountPixels(*tinted, [&](uint32_t p) { return opaque(p) && (p & 0xFFFFFF) == 0x80FFFF; }), 20);
    EXPECT_GT(CountPixels(*tinted, [&](uint32_t p) { return opaque(p) && (p & 0xFFFFFF) == 0x800000; }), 20);
}

TEST(TextLayout, BoldUsesTheRealBoldFaceWhenGiven)
{
    TextLayoutSettings s = Settings(kLatin, 24);
    TextLayout regular("Heavy words", s);
    // No BoldFont is set yet, so this bold has to be made from the regular face.
    s.Bold = true;
    TextLayout synthetic("Heavy words", s);
    s.BoldFont = { fonts::kNotoSansBold, 0 };
    TextLayout real("Heavy words", s);
    EXPECT_GT(synthetic.Width(), regular.Width());
    EXPECT_GT(real.Width(), regular.Width());
    // Being wider than regular would hold even if BoldFont were ignored, so the real face is also
    // compared with the synthetic one.
    EXPECT_NE(real.Width(), synthetic.Width()) << "the real face has its own advances";
}

}
