// The account-restore identifier: letters and digits only, after trimming; anything else is refused
// before a request is sent.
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
