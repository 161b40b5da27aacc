#include "TextFixture.h"
#include "StringLocal.h"
#include "text/LocalizationFontSettings.h"
#include <SDL_ttf.h>
#include <algorithm>

using game::FontData;
using game::FontType;
using game::LocalizationFontSettings;
using game::LocalizationSettings;

namespace {

class LocalizationFontSettingsTest : public TextFixture {
protected:
    // The font settings are process-wide and the base fixture resets only the language settings,
    // so a record installed here would otherwise carry over into later tests.
    void TearDown() override
    {
        LocalizationFontSettings::SetInstance(std::nullopt);
        TextFixture::TearDown();
    }
};

TEST_F(LocalizationFontSettingsTest, GetFontFallsBackToTheDefaultLanguage)
{
    auto fonts = LocalizationFontSettings::FromJson(R"({
      "m_DefaultLanguage": "English",
      "m_List": [
        { "m_Language": "Korean", "m_FontOfLight": { "m_Path": "ko.ttc", "m_FaceIndex": 1 },
          "m_FontOfMedium": { "m_Path": "ko.ttc", "m_FaceIndex": 1 }, "m_FontOfBold": { "m_Path": "ko-bold.ttc", "m_FaceIndex": 1 } },
        { "m_Language": "English", "m_FontOfLight": { "m_Path": "light.ttf" }, "m_FontOfMedium": { "m_Path": "medium.ttf" },
          "m_FontOfBold": { "m_Path": "bold.ttf" } }
      ]})", "fixture fonts");
    ASSERT_TRUE(fonts);
    LocalizationFontSettings::SetInstance(fonts);

    SetRunLanguage("Korean");
    EXPECT_EQ(LocalizationFontSettings::Instance().GetFont(FontType::Bold), (FontData { "ko-bold.ttc", 1 }));
    // Thai has no entry of its own: the default language's fonts.
    SetRunLanguage("Thai");
    // The English entry names no m_FaceIndex, which reads as face 0.
    EXPECT_EQ(LocalizationFontSettings::Instance().GetFont(FontType::Light), (FontData { "light.ttf", 0 }));
    EXPECT_EQ(LocalizationFontSettings::Instance().GetFont(FontType::Medium), (FontData { "medium.ttf", 0 }));
    // A value outside the three weights gives no font, not even one from the default language's
    // entry.
    EXPECT_EQ(LocalizationFontSettings::Instance().GetFont(FontType(7)), std::nullopt);

    // German has no entry either, so with Thai still the run language both lookups miss and the
    // result is empty rather than some other listed font.
    fonts->m_DefaultLanguage = "German";
    LocalizationFontSettings::SetInstance(fonts);
    EXPECT_EQ(LocalizationFontSettings::Instance().GetFont(FontType::Light), std::nullopt);
}

// Every shipped font opens at its face, Korean and Chinese get their own faces of the CJK collection,
// and each language's local texts draw without missing glyphs: from the language's own font, or from
// the default language's font for what the former lacks (the Thai face has no Latin digits or "{").
TEST_F(LocalizationFontSettingsTest, TheShippedFontsOpenAndCoverTheLocalTexts)
{
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // SetUp installed a fixture with three languages; clearing it makes Settings() give the
    // shipped list that the loop below walks.
    LocalizationFontSettings::SetInstance(std::nullopt);
    LocalizationSettings::SetInstance(std::nullopt);
    const auto& fonts = LocalizationFontSettings::Instance();
    auto table = ReadStringLocal();
    ASSERT_TRUE(table);

    auto open = [](const FontData& font) { return TTF_OpenFontIndex(font.m_Path.c_str(), 24, font.m_FaceIndex); };
    for (const auto& language : Settings().GetLanguageDataList()) {
        const std::string& name = language.m_Language;
        // Asked separately because the fallback to the default language can hide a missing entry.
        bool ownEntry = std::any_of(fonts.m_List.begin(), fonts.m_List.end(), [&](auto& d) { return d.m_Language == name; });
        EXPECT_TRUE(ownEntry) << name << " has no fonts of its own";
        for (FontType type : { FontType::Light, FontType::Medium, FontType::Bold }) {
            auto font = fonts.GetFontOf(name, type);
            ASSERT_TRUE(font) << name;
            auto fallback = fonts.GetFontOf(fonts.m_DefaultLanguage, type);
            ASSERT_TRUE(fallback);
            TTF_Font* face = open(*font);
            TTF_Font* fallbackFace = open(*fallback);
            ASSERT_NE(face, nullptr) << name << ": " << font->m_Path << " #" << font->m_FaceIndex << ": " << TTF_GetError();
            ASSERT_NE(fallbackFace, nullptr) << TTF_GetError();
            // The family name tells the faces of one collection file apart, so a wrong m_FaceIndex
            // shows here although the file itself opens.
            std::string family = TTF_FontFaceFamilyName(face);
            if (name == "Korean") {
                EXPECT_EQ(family, "Noto Sans CJK KR");
            } else if (name == "Chinese") {
                EXPECT_EQ(family, "Noto Sans CJK SC");
            }
            for (const auto& [code, columns] : *table) {
                for (char32_t c : CodePoints(columns.at(game::ColumnKeyOf(name)))) {
                    // A line break is layout and needs no glyph.
                    if (c == U'\n')
                        continue;
                    EXPECT_TRUE(TTF_GlyphIsProvided32(face, c) || TTF_GlyphIsProvided32(fallbackFace, c))
                        << name << " text " << code << " lacks U+" << std::hex << uint32_t(c);
                }
            }
            // Fonts have to be closed before TTF_Quit; doing it per weight keeps at most two open.
            TTF_CloseFont(face);
            TTF_CloseFont(fallbackFace);
        }
    }
    TTF_Quit();
}


// A label takes what its face lacks from the other languages' faces, its own language's first (so Han
// in a Chinese game comes from the Chinese face, not the Korean one), each face once, with its bold face.
TEST_F(LocalizationFontSettingsTest, TheFallbackChainStartsWithTheLanguagesOwnFace)
{
    LocalizationFontSettings::SetInstance(std::nullopt);
    const auto& fonts = LocalizationFontSettings::Instance();
    using engine::FallbackFace;
    namespace f = engine::fonts;
    const FallbackFace latin { { f::kNotoSansRegular, 0 }, { f::kNotoSansBold, 0 } };
    const FallbackFace korean { { f::kNotoSansCjkRegular, f::kCjkKoreanIndex }, { f::kNotoSansCjkBold, f::kCjkKoreanIndex } };
    const FallbackFace thai { { f::kNotoSansThaiRegular, 0 }, { f::kNotoSansThaiBold, 0 } };
    const FallbackFace chinese { { f::kNotoSansCjkRegular, f::kCjkSimplifiedChineseIndex },
        { f::kNotoSansCjkBold, f::kCjkSimplifiedChineseIndex } };
    EXPECT_EQ(fonts.FallbackChainFor("English"), (std::vector<FallbackFace> { latin, korean, thai, chinese }));
    EXPECT_EQ(fonts.FallbackChainFor("German"), (std::vector<FallbackFace> { latin, korean, thai, chinese }));
    EXPECT_EQ(fonts.FallbackChainFor("Thai"), (std::vector<FallbackFace> { thai, korean, latin, chinese }));
    EXPECT_EQ(fonts.FallbackChainFor("Chinese"), (std::vector<FallbackFace> { chinese, korean, latin, thai }));

    // The shared cache gets the chain of the run's language (one of the shipped languages).
    LocalizationSettings::SetInstance(std::nullopt);
    const std::vector<FallbackFace> saved = engine::FontCache::Shared().FallbackFaces();
    SetRunLanguage("Chinese");
    fonts.ApplyFallbackChain();
    EXPECT_EQ(engine::FontCache::Shared().FallbackFaces().front(), chinese);
    engine::FontCache::Shared().SetFallbackFaces(saved);
}
}
