#include "StringLocal.h"
#include "TextFixture.h"

namespace {

const char* const kColumns[] = { "KOREAN", "ENGLISH", "GERMAN", "FRENCH", "SPANISH", "PORTUGUESE", "INDONESIAN", "THAI", "CHINESE" };

class StringLocalTest : public TextFixture { };

TEST(StringLocal, EveryCodeHasARealTextInEveryLanguage)
{
    auto table = ReadStringLocal();
    ASSERT_TRUE(table) << "STRING_LOCAL.json is not an array of {INDEX, SCRIPT} with unique codes";
    for (const auto& [code, columns] : *table) {
        ASSERT_TRUE(columns.contains("ENGLISH")) << code;
        const std::string& english = columns.at("ENGLISH");
        for (const char* column : kColumns) {
            auto it = columns.find(column);
            ASSERT_NE(it, columns.end()) << code << " lacks " << column;
            EXPECT_FALSE(it->second.empty()) << code << " " << column;
            // Names (the characters', codes 2 to 6, and the one given for a refused player name, 10733)
            // are spelt alike in every Latin-script language.
            const bool name = (code >= 2 && code <= 6) || code == 10733;
            if (std::string_view(column) != "ENGLISH" && !name) {
                EXPECT_NE(it->second, english) << code << " " << column << " is the English text copied";
            }
            // A translation that drops or adds a "{0}" shows a wrong or unfilled message.
            EXPECT_EQ(Placeholders(it->second), Placeholders(english)) << code << " " << column;
        }
        EXPECT_TRUE(HasCharacterIn(columns.at("KOREAN"), 0xAC00, 0xD7A3)) << code << ": Korean without Hangul";
        EXPECT_TRUE(HasCharacterIn(columns.at("THAI"), 0x0E00, 0x0E7F)) << code << ": Thai without Thai script";
        EXPECT_TRUE(HasCharacterIn(columns.at("CHINESE"), 0x4E00, 0x9FFF)) << code << ": Chinese without ideographs";
    }
    // The codes the shell, popups, title and download screens ask the local table for.
    for (int code : { 999, 1000, 1035, 10003, 10018, 10025, 10026, 10027, 10032, 10039, 10040, 10041, 10042, 10043, 10044, 10045, 10080,
             10081, 10082, 10083 })
        EXPECT_TRUE(table->contains(code)) << code;
}

TEST_F(StringLocalTest, TheShippedTableLoadsInEveryLanguage)
{
    for (const char* language : { "Korean", "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Thai", "Chinese" }) {
        // The language is set before loading because a load keeps just the current language's
        // column; the true below empties the table, so no text of the previous language can pass
        // for this one.
        SetRunLanguage(language);
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true)) << language;
        EXPECT_FALSE(game::TextManager::Instance().GetLocalText(1000).empty()) << language;
        EXPECT_FALSE(game::TextManager::Instance().GetRandomLocalText(10080, 10083).empty()) << language;
    }
}

}
