/*
 * Prints one marked-up greeting per language and checks that its fonts can carry it. The regular
 * and bold fonts are first asked directly for missing glyphs; then a label lays the text out and
 * draws it, and the test looks for fallback faces and counts pixels. Each row of kLanguages
 * becomes a test case of its own.
 */
#include "label_test_support.h"
#include <SDL_ttf.h>

using namespace engine;

namespace {

// Name ends up in the test's name, where GoogleTest accepts only ASCII letters, digits and
// underscores and no duplicates.
struct Language {
    const char* Name;
    FontFace Regular;
    FontFace Bold;
    const char* Text;   // each with a colour tag and a bold tag
};

const FontFace kSans { fonts::kNotoSansRegular, 0 }, kSansBold { fonts::kNotoSansBold, 0 };
const FontFace kThai { fonts::kNotoSansThaiRegular, 0 }, kThaiBold { fonts::kNotoSansThaiBold, 0 };
// Korean and Chinese share the same font files and differ only in the face index, so a wrong index
// would still open a font.
const FontFace kKorean { fonts::kNotoSansCjkRegular, fonts::kCjkKoreanIndex };
const FontFace kKoreanBold { fonts::kNotoSansCjkBold, fonts::kCjkKoreanIndex };
const FontFace kChinese { fonts::kNotoSansCjkRegular, fonts::kCjkSimplifiedChineseIndex };
const FontFace kChineseBold { fonts::kNotoSansCjkBold, fonts::kCjkSimplifiedChineseIndex };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Language. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const Language& c, std::ostream* os) { *os << c.Name; }

const Language kLanguages[] = {
    { "Korean", kKorean, kKoreanBold, "[ff3030]안녕하세요[-], [b]여행자[/b]님! 오늘의 이야기가 시작됩니다." },
    { "English", kSans, kSansBold, "[ff3030]Hello[-], [b]traveller[/b]! Today's story begins." },
    { "German", kSans, kSansBold, "[ff3030]Grüß dich[-], [b]Reisender[/b]! Die Geschichte beginnt – schön, größer, Äpfel." },
    { "French", kSans, kSansBold, "[ff3030]Bonjour[-], [b]voyageur[/b] ! L'histoire commence : élève, garçon, Noël, cœur." },
    { "Spanish", kSans, kSansBold, "[ff3030]¡Hola[-], [b]viajero[/b]! La historia comienza mañana. ¿Año? Pingüino." },
    { "Portuguese", kSans, kSansBold, "[ff3030]Olá[-], [b]viajante[/b]! A história começa: coração, não, você, avô." },
    { "Indonesian", kSans, kSansBold, "[ff3030]Halo[-], [b]pengembara[/b]! Cerita dimulai hari ini." },
    { "Thai", kThai, kThaiBold, "[ff3030]สวัสดี[-] [b]นักเดินทาง[/b] เรื่องราวของวันนี้เริ่มต้นแล้ว ผู้ใหญ่ที่นี่" },
    { "Chinese", kChinese, kChineseBold, "[ff3030]你好[-]，[b]旅行者[/b]！今天的故事开始了。" },
};

class LabelLanguages : public testing_support::LabelScene, public testing::WithParamInterface<Language> { };

TEST_P(LabelLanguages, PrintsWithItsOwnFontsWithoutMissingGlyphs)
{
    const Language& lang = GetParam();
    // The tags are never printed, so they must not count in the glyph check; the layout is held to
    // the same plain text below.
    std::string plain = StripMarkup(lang.Text);
    // Both faces are checked against the whole text, although the bold one prints only the tagged
    // words.
    for (const FontFace& face : { lang.Regular, lang.Bold }) {
        TTF_Font* font = FontCache::Shared().Get(face, 28);
        ASSERT_NE(font, nullptr) << face.Path;
        std::vector<char32_t> missing = FontCache::MissingGlyphs(font, plain);
        EXPECT_TRUE(missing.empty()) << face.Path << " face " << face.Index << " lacks U+" << std::hex
                                     << (missing.empty() ? 0u : unsigned(missing[0]));
    }

    m_Label->SetFont(lang.Regular.Path, lang.Regular.Index);
    m_Label->SetBoldFont(lang.Bold.Path, lang.Bold.Index);
    m_Label->SetFontSize(28);
    m_Label->SetText(lang.Text);
    m_Label->SetOverflow(TextOverflow::ResizeHeight);
    const TextLayout& layout = m_Label->Layout();
    EXPECT_EQ(layout.PlainText(), plain);
    EXPECT_GE(layout.Lines().size(), 1u);
    // Face 0 is the label's own font, and any other number is a fallback. Begin and End are byte
    // offsets into the plain text, so substr can quote the slice.
    for (const TextLine& line : layout.Lines())
        for (const TextSlice& s : line.Slices)
            EXPECT_EQ(s.Face, 0) << "fell back for \"" << plain.substr(s.Begin, s.End - s.Begin) << "\"";

    Draw();
    int lit = CountPixels([](uint32_t p) { return p != 0; });
    // Only pixels the glyphs cover fully have the exact tag colour. Smoothed edges blend with the
    // background, so the threshold is low.
    int tagged = CountPixels([](uint32_t p) { return p == 0xFF3030; });
    int white = CountPixels([](uint32_t p) { return p == 0xFFFFFF; });
    EXPECT_GT(lit, 500) << "blank label";
    EXPECT_GT(tagged, 20) << "the colour tag is not visible";
    EXPECT_GT(white, 100);
}

INSTANTIATE_TEST_SUITE_P(Label, LabelLanguages, testing::ValuesIn(kLanguages), [](const auto& info) { return std::string(info.param.Name); });

}
