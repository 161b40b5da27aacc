// The account-restore identifier: letters and digits only, after trimming; anything else is refused
// before a request is sent; the popup's template binds its input.
#include "data/Constants.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include "screens/UIRestoreAccount.h"
#include <gtest/gtest.h>

TEST(RestoreAccount, OnlyLettersAndDigitsAreAnIdentifier)
{
    struct Case {
        const char* m_Text;
        bool m_Valid;
    };
    for (const Case& c : { Case { "Ab12cd", true }, Case { "  Ab12  ", true }, Case { "", false }, Case { "   ", false },
             Case { "ab-12", false }, Case { "ab 12", false }, Case { "한글", false }, Case { "abc_1", false } })
        EXPECT_EQ(game::UIRestoreAccount::IsValidIdentifier(c.m_Text), c.m_Valid) << '"' << c.m_Text << '"';
}

TEST(RestoreAccount, TemplateBindsTheInputAndItsLabel)
{
    engine::LogCapture log;
    auto root = engine::TemplateLoader::Instantiate(game::Constants::kPREFAB_UI_RESTORE_ACCOUNT);
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<game::UIRestoreAccount>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_Input);
    EXPECT_TRUE(popup->m_LabelOfInput);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
