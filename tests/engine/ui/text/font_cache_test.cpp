/*
 * Checks how FontCache hands out SDL_ttf fonts: the same pointer for a repeated face, size and
 * style, the default face when a file or face index cannot be opened, and null when the default
 * fails as well. It also checks the face numbers of the CJK collections and the list of code
 * points a font cannot draw. Each test makes its own cache, and pointers are compared only within
 * it.
 */
#include "engine/ui/text/FontCache.h"
#include "engine/core/Log.h"
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

TEST(FontCache, OpensEachFontOnceAndTellsStylesApart)
{
    FontCache cache;
    FontFace face { fonts::kNotoSansRegular, 0 };
    TTF_Font* a = cache.Get(face, 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.Get(face, 20), a);
    EXPECT_NE(cache.Get(face, 21), a);
    // SDL_ttf keeps the style inside the TTF_Font, so bold needs a font object of its own: setting
    // it on the shared one would turn `a` bold too.
    TTF_Font* bold = cache.Get(face, 20, TTF_STYLE_BOLD);
    EXPECT_NE(bold, a);
    EXPECT_EQ(TTF_GetFontStyle(bold), TTF_STYLE_BOLD);
    EXPECT_EQ(TTF_GetFontStyle(a), TTF_STYLE_NORMAL);
}

TEST(FontCache, MissingFileIsLoggedOnceByPathAndTheDefaultIsUsed)
{
    FontCache cache;
    std::string missing = testing::TempDir() + "no-such-font-" + std::to_string(::getpid()) + ".ttf";
    LogCapture log;
    TTF_Font* font = cache.Get({ missing, 0 }, 20);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, cache.Get(cache.DefaultFace(), 20));
    // Another size of the same missing file falls back again, yet the count below stays at one
    // error: the report is per path, not per size.
    EXPECT_EQ(cache.Get({ missing, 0 }, 30), cache.Get(cache.DefaultFace(), 30));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, missing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, fonts::kNotoSansRegular));
    EXPECT_FALSE(cache.CanOpen({ missing, 0 }));

    // A face index the collection does not have is just as missing.
    log.Clear();
    EXPECT_EQ(cache.Get({ fonts::kNotoSansCjkRegular, 42 }, 20), cache.Get(cache.DefaultFace(), 20));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "face 42"));

    // Without a usable default there is no font at all, still no crash.
    cache.SetDefaultFace({ missing + ".too", 0 });
    log.Clear();
    // The face asked for and the default both fail here, so a caller has to expect null.
    EXPECT_EQ(cache.Get({ missing, 0 }, 40), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "default font"));
}

TEST(FontCache, CjkCollectionIndexesNameTheirFaces)
{
    FontCache cache;
    struct Expected {
        const char* Path;
        int Index;
        const char* Family;
    };
    // One path holds several languages and only the index tells them apart, so a wrong index would
    // still open a font. The family name is what shows the mix-up.
    const Expected kFaces[] = {
        { fonts::kNotoSansCjkRegular, fonts::kCjkKoreanIndex, "Noto Sans CJK KR" },
        { fonts::kNotoSansCjkRegular, fonts::kCjkSimplifiedChineseIndex, "Noto Sans CJK SC" },
        { fonts::kNotoSansCjkBold, fonts::kCjkKoreanIndex, "Noto Sans CJK KR" },
        { fonts::kNotoSansCjkBold, fonts::kCjkSimplifiedChineseIndex, "Noto Sans CJK SC" },
    };
    for (const Expected& e : kFaces) {
        TTF_Font* font = cache.Get({ e.Path, e.Index }, 16);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), e.Family) << e.Path << " face " << e.Index;
    }
}

TEST(FontCache, MissingGlyphsListsEachAbsentCodePointOnce)
{
    FontCache cache;
    TTF_Font* thai = cache.Get({ fonts::kNotoSansThaiRegular, 0 }, 20);
    // The Thai face has no Latin letters; spaces are never asked for.
    EXPECT_EQ(FontCache::MissingGlyphs(thai, "สวัสดี aba"), (std::vector<char32_t> { U'a', U'b' }));
    EXPECT_TRUE(FontCache::MissingGlyphs(thai, "ที่นี่ ผู้ใหญ่").empty());
    TTF_Font* latin = cache.Get({ fonts::kNotoSansRegular, 0 }, 20);
    // 한 occurs twice and is listed once, in order of first appearance, so it comes before 국. The á
    // is not listed because the Latin face has it.
    EXPECT_EQ(FontCache::MissingGlyphs(latin, "Olá 한국 한"), (std::vector<char32_t> { U'한', U'국' }));
}

}
