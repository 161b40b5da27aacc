// The fallback chain: characters a label's face lacks are drawn by the first face of the chain that has
// them (a Korean name in a Latin label, Latin digits in a Thai one), text the face has stays with it,
// and code points no face has are listed. Each test keeps a font cache of its own, so the shared one
// (and its chain) is left as it was.
#include "engine/ui/text/TextLayout.h"
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

const FontFace kChainLatin { fonts::kNotoSansRegular, 0 };
const FontFace kChainLatinBold { fonts::kNotoSansBold, 0 };
const FontFace kChainThai { fonts::kNotoSansThaiRegular, 0 };
const FontFace kChainKorean { fonts::kNotoSansCjkRegular, fonts::kCjkKoreanIndex };
const FontFace kChainKoreanBold { fonts::kNotoSansCjkBold, fonts::kCjkKoreanIndex };

TextLayoutSettings ChainSettings(FontFace face, int size = 32)
{
    TextLayoutSettings s;
    s.Font = std::move(face);
    s.FontSize = size;
    return s;
}

/// "text:Family" for every slice of the first line: which face family drew which piece.
std::vector<std::string> SliceFamilies(const TextLayout& layout, FontCache& cache)
{
    std::vector<std::string> out;
    if (layout.Lines().empty())
        return out;
    for (const TextSlice& s : layout.Lines()[0].Slices) {
        const FontFace face = s.Face == 0 ? layout.Settings().Font : cache.FallbackFaces()[size_t(s.Face - 1)].Regular;
        TTF_Font* font = cache.Get(face, 16);
        out.push_back(layout.PlainText().substr(s.Begin, s.End - s.Begin) + ":" + (font ? TTF_FontFaceFamilyName(font) : "none"));
    }
    return out;
}

/// The summed coverage (alpha) of a rendered layout: how much ink its glyphs put down.
long Ink(const TextLayout& layout)
{
    SurfacePtr surface = layout.Render();
    if (!surface)
        return 0;
    long ink = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            ink += static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)] >> 24;
    return ink;
}

struct ChainCase {
    const char* Name;
    FontFace Face;
    const char* Text;
    std::vector<std::string> Slices;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.Name; }

class FallbackChainCases : public testing::TestWithParam<ChainCase> { };

TEST_P(FallbackChainCases, EachPieceIsDrawnByTheFirstFaceThatHasIt)
{
    const ChainCase& c = GetParam();
    FontCache cache;
    TextLayout layout(c.Text, ChainSettings(c.Face), cache);
    EXPECT_EQ(SliceFamilies(layout, cache), c.Slices);
    EXPECT_TRUE(layout.MissingGlyphs().empty());
}

INSTANTIATE_TEST_SUITE_P(Chain, FallbackChainCases,
    testing::Values(ChainCase { "KoreanNameInALatinFace", kChainLatin, "Hi 민준!", { "Hi :Noto Sans", "민준:Noto Sans CJK KR", "!:Noto Sans" } },
        ChainCase { "ThaiNameInALatinFace", kChainLatin, "Hi สมชาย", { "Hi :Noto Sans", "สมชาย:Noto Sans Thai" } },
        ChainCase { "DigitsInAThaiFace", kChainThai, "ราคา 100", { "ราคา :Noto Sans Thai", "100:Noto Sans" } },
        ChainCase { "LatinInAKoreanFaceStaysThere", kChainKorean, "민준 Mina 3", { "민준 Mina 3:Noto Sans CJK KR" } },
        // A letter with a combining accent the face has is one piece of the face's own.
        ChainCase { "DecomposedAccentStaysInTheLatinFace", kChainLatin, "Zoe\xCC\x88", { "Zoe\xCC\x88:Noto Sans" } },
        // A Thai consonant with its marks goes to the Thai face whole, never split from its marks.
        ChainCase { "ThaiClusterGoesWhole", kChainLatin, "a\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88", { "a:Noto Sans", "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88:Noto Sans Thai" } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FallbackChain, CodePointsNoFaceHasAreListedOnceInOrder)
{
    FontCache cache;
    // U+10FFFF and U+0378 are no characters; the zero-width joiner and the variation selector need no glyph.
    TextLayout layout("a\U0010FFFF\u200D민\u0378\U0010FFFF\uFE0F", ChainSettings(kChainLatin), cache);
    EXPECT_EQ(layout.MissingGlyphs(), (std::vector<char32_t> { 0x10FFFF, 0x0378 }));
    // Dropped lines count too: what is missing does not depend on the room the label has.
    TextLayoutSettings oneLine = ChainSettings(kChainLatin);
    oneLine.MaxLines = 1;
    TextLayout clamped("fine\n\U0010FFFF", oneLine, cache);
    EXPECT_TRUE(clamped.Truncated());
    EXPECT_EQ(clamped.MissingGlyphs(), (std::vector<char32_t> { 0x10FFFF }));
}

TEST(FallbackChain, AChainWithoutTheScriptLeavesItMissingAndAChangeIsSeenAtOnce)
{
    FontCache cache;
    TextLayout before("민준", ChainSettings(kChainLatin), cache);
    ASSERT_TRUE(before.MissingGlyphs().empty());
    // What the faces have is kept per code point; a new chain must not answer from the old one.
    cache.SetFallbackFaces({ { kChainThai, {} } });
    TextLayout after("민준", ChainSettings(kChainLatin), cache);
    EXPECT_EQ(after.MissingGlyphs(), (std::vector<char32_t> { U'민', U'준' }));
    EXPECT_EQ(SliceFamilies(after, cache), (std::vector<std::string> { "민준:Noto Sans" }));
}

// The picture: a Korean name in a Latin label puts down the Korean face's own glyphs (the same ink as
// the Korean face drawing it), not the Latin face's boxes; bold text and bold faces take the chain's
// bold face.
TEST(FallbackChain, AKoreanNameInALatinLabelIsDrawnInHangulAndBoldStaysBold)
{
    FontCache cache;
    const long fallback = Ink(TextLayout("민준", ChainSettings(kChainLatin), cache));
    const long own = Ink(TextLayout("민준", ChainSettings(kChainKorean), cache));
    const long boxes = Ink(TextLayout("\U0010FFFF\U0010FFFF", ChainSettings(kChainLatin), cache));
    ASSERT_GT(own, 0);
    EXPECT_EQ(fallback, own);
    EXPECT_GT(std::abs(fallback - boxes), own / 5) << "the name looks like two missing-glyph boxes";

    const long ownBold = Ink(TextLayout("민준", ChainSettings(kChainKoreanBold), cache));
    EXPECT_GT(ownBold, own * 11 / 10);
    EXPECT_EQ(Ink(TextLayout("민준", ChainSettings(kChainLatinBold), cache)), ownBold) << "a bold face as the label's face";
    TextLayoutSettings boldRun = ChainSettings(kChainLatin);
    boldRun.BoldFont = kChainLatinBold;
    EXPECT_EQ(Ink(TextLayout("[b]민준[/b]", boldRun, cache)), ownBold) << "a bold run";
}

}
