// The name popup: which names are letters and digits, the blocked-words check (any case, anywhere in
// the name) replacing a blocked name, and a confirmed name stored in the saved record.
#include "tests/story/ChoiceTestSupport.h"
#include "server/UIInputName.h"
#include "shell/UIPopUp.h"
#include "shell/UIPopUpButton.h"
#include "story_engine/VNTools.h"
#include "support/KeptProcessState.h"

using game::UIInputName;

TEST(InputNameRules, LettersAndDigitsOfAnyScriptMakeAName)
{
    struct Case {
        const char* Name;
        bool Valid;
    };
    // Blanks around a name are ignored ("  Mina2  " passes), one between letters is not ("Mi na"
    // fails), and blanks alone count as no name. The bytes ff fe occur in no valid UTF-8 text, so
    // that case shows undecodable input being refused.
    for (Case c : { Case { "Mina", true }, Case { "  Mina2  ", true }, Case { "민준", true }, Case { "夏洛特", true },
             Case { "さくら", true }, Case { "สมชาย", true }, Case { "", false }, Case { "    ", false }, Case { "Jean-Luc", false },
             Case { "Mi na", false }, Case { "Zoë", false }, Case { "<b>", false }, Case { "\xff\xfe", false }, Case { "123", true } })
        EXPECT_EQ(UIInputName::IsValidName(c.Name), c.Valid) << c.Name;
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
        // ResourcePath is static, so the value set by the preview test outlives its fixture;
        // VNTools is initialised again before the base fixture goes.
        game::VNTools::Initialization();
        ChoiceTest::TearDown();
    }
    UIInputName* m_Popup { nullptr };
};

}

TEST_F(InputNameTest, EmptyAndInvalidNamesAreRefusedWithAToast)
{
    for (const char* name : { "", "   ", "Jean-Luc" }) {
        SCOPED_TRACE(name);
        // The toast counter runs on from name to name, so each pass compares with the value taken
        // just before its own submit.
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
    for (const Case& c : { Case { "Admin", "Charlotte", "***" }, Case { "  Mina  ", "Mina", "  Mina  " } }) {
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
    // Set before the submit: with this path the confirmed name goes to PrologueName and the saved
    // NAME stays empty.
    game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
    m_Popup->OnTouchSubmit("민준");
    ShownPopup()->m_ButtonList[1]->OnTouchButton();
    Frames(2);
    EXPECT_FALSE(GM().HasKey<UIInputName>());
    EXPECT_EQ(Data().PrologueName(), "민준");
    EXPECT_EQ(Saved()->NAME, "");
}
