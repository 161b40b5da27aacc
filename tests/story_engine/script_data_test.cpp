// The line of a step in the current language: one column per language, no fall-back to English for a
// listed language, English for any other.
#include "story_engine/VNScriptData.h"
#include <gtest/gtest.h>

using namespace game;

namespace {

// Checks how one static language setting picks the column that Script() reads and SetScript()
// writes. AllColumns() builds a line whose nine columns all differ, so a read from the wrong
// column shows up as the wrong text. The setting outlives a single test, so each test sets the
// language before it reads, and TearDown puts English back for the next one.
class VNScriptDataLanguage : public ::testing::Test {
protected:
    void TearDown() override { VNScriptData::SetScriptLanguage("ENGLISH"); }

    static VNScriptData AllColumns()
    {
        VNScriptData line;
        line.KOREAN = "ko";
        line.ENGLISH = "en";
        line.GERMAN = "de";
        line.FRENCH = "fr";
        line.SPANISH = "es";
        line.PORTUGUESE = "pt";
        line.INDONESIAN = "id";
        line.THAI = "th";
        line.CHINESE = "zh";
        return line;
    }
};

}

TEST_F(VNScriptDataLanguage, ScriptReadsTheColumnOfTheCurrentLanguage)
{
    // Names are matched exactly: lower-case "korean" is no listed language and reads the English
    // column, as do JAPANESE and the empty name.
    const std::pair<const char*, const char*> kColumns[] = { { "KOREAN", "ko" }, { "ENGLISH", "en" },
        { "GERMAN", "de" }, { "FRENCH", "fr" }, { "SPANISH", "es" }, { "PORTUGUESE", "pt" },
        { "INDONESIAN", "id" }, { "THAI", "th" }, { "CHINESE", "zh" }, { "JAPANESE", "en" }, { "", "en" },
        { "korean", "en" } };
    const VNScriptData line = AllColumns();
    for (auto& [key, text] : kColumns) {
        SCOPED_TRACE(key);
        VNScriptData::SetScriptLanguage(key);
        EXPECT_EQ(line.Script(), text);
    }
}

TEST_F(VNScriptDataLanguage, AnEmptyColumnGivesTheEmptyStringNotEnglish)
{
    VNScriptData line = AllColumns();
    line.THAI.clear();
    VNScriptData::SetScriptLanguage("THAI");
    EXPECT_EQ(line.Script(), "");
}

TEST_F(VNScriptDataLanguage, SetScriptReplacesOnlyTheCurrentColumn)
{
    VNScriptData line = AllColumns();
    VNScriptData::SetScriptLanguage("KOREAN");
    line.SetScript("안녕, 지수");
    VNScriptData expected = AllColumns();
    expected.KOREAN = "안녕, 지수";
    EXPECT_EQ(line, expected);
    // JAPANESE has no column, so this write lands in ENGLISH, while the Korean text set before
    // must stay.
    VNScriptData::SetScriptLanguage("JAPANESE");
    line.SetScript("hello");
    expected.ENGLISH = "hello";
    EXPECT_EQ(line, expected);
}
