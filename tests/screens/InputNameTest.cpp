// The name popup: which names are letters and digits, the blocked-words check (any case, anywhere in
// the name) replacing a blocked name, and a confirmed name stored in the saved record.
#include "tests/story/ChoiceTestSupport.h"
#include "screens/UIInputName.h"
#include "shell/UIPopUp.h"
#include "shell/UIPopUpButton.h"
#include "story_engine/VNTools.h"
#include "support/KeptProcessState.h"

using game::UIInputName;

// What each typed text gives as the stored name (NFC, trimmed), or nullptr for a refused one.
TEST(InputNameRules, LettersOfAnyScriptAndDigitsMakeAVisibleNameInNfc)
{
    struct Case {
        const char* Typed;
        int Limit;
        const char* Stored;
    };
    const Case cases[] = {
        { "Mina", 12, "Mina" }, { "  Mina2  ", 12, "Mina2" }, { "123", 12, "123" }, { "Bob3", 12, "Bob3" },
        // Letters of every script with their marks, precomposed or not; what is stored is NFC.
        { "민준", 12, "민준" }, { "\u1106\u1175\u11AB\u110C\u116E\u11AB", 12, "민준" }, { "夏洛特", 12, "夏洛特" },
        { "さくら", 12, "さくら" }, { "สมชาย", 12, "สมชาย" }, { "สมศักดิ์", 12, "สมศักดิ์" }, { "João", 12, "João" },
        { "Joa\u0303o", 12, "João" }, { "Zoë", 12, "Zoë" }, { "Zoe\u0308", 12, "Zoë" }, { "Iñigo", 12, "Iñigo" },
        { "Иван", 12, "Иван" }, { "Γιώργος", 12, "Γιώργος" }, { "Nguyễn", 12, "Nguyễn" }, { "ǅemal", 12, "ǅemal" },
        // No letter or digit, or something else than letters, marks and digits.
        { "", 12, nullptr }, { "    ", 12, nullptr }, { "Jean-Luc", 12, nullptr }, { "Mi na", 12, nullptr }, { "<b>", 12, nullptr },
        { "\xff\xfe", 12, nullptr }, { "Mina\xE2\x82", 12, nullptr }, { "😀", 12, nullptr }, { "\uE000", 12, nullptr },
        { "\u0301", 12, nullptr }, { "1\u0301", 12, nullptr }, { "٣", 12, nullptr },
        // Code points that draw nothing, letters by category or not, alone or among letters.
        { "\u3164", 12, nullptr }, { "  \u3164  ", 12, nullptr }, { "\u3164\u3164", 12, nullptr }, { "민\u3164준", 12, nullptr },
        { "\u115F\u1160", 12, nullptr }, { "\uFFA0", 12, nullptr }, { "\u2800", 12, nullptr }, { "Mi\u200Dna", 12, nullptr },
        { "Mina\uFE0F", 12, nullptr }, { "\u17B4", 12, nullptr },
        // Code points Unicode has not assigned.
        { "Mi\u0378na", 12, nullptr }, { "\U00050000", 12, nullptr },
        // The limit counts the characters a reader sees (grapheme clusters after NFC), not code points.
        { "abcdefghijkl", 12, "abcdefghijkl" }, { "abcdefghijklm", 12, nullptr }, { "สมศักดิ์", 5, "สมศักดิ์" },
        { "สมศักดิ์", 4, nullptr }, { "Zoe\u0308", 3, "Zoë" }, { "abcdefghijklm", 0, "abcdefghijklm" },
    };
    for (const Case& c : cases) {
        const std::optional<std::string> name = UIInputName::CheckName(c.Typed, c.Limit);
        EXPECT_EQ(name.has_value(), c.Stored != nullptr) << c.Typed;
        if (name && c.Stored) {
            EXPECT_EQ(*name, c.Stored) << c.Typed;
        }
    }
    // Six syllables of conjoining jamo are eighteen code points and six characters.
    std::string jamo;
    for (int i = 0; i < 6; ++i)
        jamo += "\u1100\u1161\u11A8";
    EXPECT_EQ(UIInputName::CheckName(jamo, 6), std::optional<std::string>("각각각각각각"));
    EXPECT_EQ(UIInputName::CheckName(jamo, 5), std::nullopt);
    EXPECT_EQ(UIInputName::Trim("  Mina \t"), "Mina");
}

TEST(InputNameRules, BlockedWordsAreFoundInAnyCaseAnywhere)
{
    testsupport::KeptProcessState kept;
    engine::ResourceFolder::SetRoots({ std::filesystem::path(QUILLORY_SOURCE_DIR) / "assets/resources" });
    struct Case {
        const char* Name;
        bool Allowed;
    };
    for (Case c : { Case { "Mina", true }, Case { "ADMIN", false }, Case { "superAdmin7", false }, Case { "씨발놈", false },
             Case { "Hitchcock", true } }) {
        int answers = 0;
        game::PublisherSdk::CheckBlockedWords(c.Name, [&](bool clean, bool checked) {
            ++answers;
            EXPECT_EQ(clean, c.Allowed) << c.Name;
            EXPECT_TRUE(checked);
        });
        EXPECT_EQ(answers, 1);
    }
    // Without its word list the check blocks nothing and says so.
    engine::ResourceFolder::SetRoots({ std::filesystem::path(testing::TempDir()) });
    engine::LogCapture log;
    game::PublisherSdk::CheckBlockedWords("admin", [](bool clean, bool) { EXPECT_TRUE(clean); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PublisherSdk/BlockedWords"));
}

namespace {

class InputNameTest : public choicetest::ChoiceTest {
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        SignIn("[]", 0);
        m_Popup = GM().Push<UIInputName>(game::Constants::kPREFAB_UI_POPUP_INPUT_NAME);
        ASSERT_TRUE(m_Popup);
    }
    void TearDown() override
    {
        game::VNTools::Initialization();
        ChoiceTest::TearDown();
    }
    UIInputName* m_Popup { nullptr };
};

}

TEST_F(InputNameTest, EmptyAndInvalidNamesAreRefusedWithAToast)
{
    // The field takes twelve characters; the hangul filler draws nothing.
    for (const char* name : { "", "   ", "Jean-Luc", "ㅤ", " ㅤ ", "abcdefghijklm" }) {
        SCOPED_TRACE(name);
        const int toasts = game::UIToast::m_Count;
        m_Sounds.clear();
        m_Popup->OnTouchSubmit(name);
        EXPECT_EQ(game::UIToast::m_Count, toasts + 1);
        EXPECT_EQ(m_Sounds.back(), "CANCEL");
        EXPECT_EQ(ShownPopup(), nullptr) << "nothing to confirm";
        EXPECT_EQ(Data().UserData()->NAME, "");
    }
}

TEST_F(InputNameTest, AConfirmedNameIsSavedAndABlockedOneReplaced)
{
    struct Case {
        const char* Typed;
        std::string Stored;
        const char* Shown;
    };
    // A name typed as conjoining jamo is asked about (and would be stored) in precomposed syllables.
    for (const Case& c : { Case { "Admin", "Charlotte", "***" }, Case { "  Mina  ", "Mina", "  Mina  " },
             Case { "지아", "지아", "지아" } }) {
        SCOPED_TRACE(c.Typed);
        m_Popup->m_Input->SetText(c.Typed);
        m_Popup->OnTouchConfirm();
        EXPECT_EQ(m_Popup->inputName->Text(), c.Shown);
        game::UIPopUp* question = ShownPopup();
        ASSERT_TRUE(question);
        EXPECT_NE(question->m_LabelText->Text().find(c.Stored), std::string::npos);
        // No: the name popup stays.
        question->m_ButtonList[0]->OnTouchButton();
        Frames(2);
        EXPECT_TRUE(GM().HasKey<UIInputName>());
        EXPECT_EQ(Data().UserData()->NAME, "");
    }
    m_Popup->OnTouchSubmit("Mina");
    ShownPopup()->m_ButtonList[1]->OnTouchButton();
    Frames(2);
    EXPECT_FALSE(GM().HasKey<UIInputName>());
    EXPECT_EQ(Saved()->NAME, "Mina");
}

TEST_F(InputNameTest, APreviewFromTheResourceFolderKeepsTheNameForTheRunOnly)
{
    game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
    m_Popup->OnTouchSubmit("민준");
    ShownPopup()->m_ButtonList[1]->OnTouchButton();
    Frames(2);
    EXPECT_FALSE(GM().HasKey<UIInputName>());
    EXPECT_EQ(Data().PrologueName(), "민준");
    EXPECT_EQ(Saved()->NAME, "");
}
