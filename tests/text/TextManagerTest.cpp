/*
 * Checks how TextManager fills and reads its two tables, the local and the bundle one. A load
 * picks the column of the language current at that moment, and lookups then read what was stored,
 * with an empty string for a code that has none. The tests follow a load from JSON text or a
 * resource file to the lookups, and check that a refused or missing file leaves the earlier texts
 * in place. The manager is process-wide; the fixture disposes of it after a test.
 */
#include "TextFixture.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include <fstream>
#include <set>

using game::TextManager;

namespace {

class TextManagerTest : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        // Has to follow the base SetUp, which saves the options that SetRunLanguage starts from.
        SetRunLanguage("Korean");
        m_SavedRoots = engine::ResourceFolder::Roots();
    }
    void TearDown() override
    {
        // The resource roots are process-wide and one test points them into its temporary folder,
        // so they are put back here.
        engine::ResourceFolder::SetRoots(m_SavedRoots);
        TextFixture::TearDown();
    }

    static TextManager& Texts() { return TextManager::Instance(); }

    std::vector<std::filesystem::path> m_SavedRoots;
};

// In this raw string the \n and \" of code 5 are JSON escapes: the parser turns them into a line
// break and quotes, while the spaces at both ends must survive.
constexpr const char* kTable = R"([
  { "INDEX": 1, "SCRIPT": { "KOREAN": "확인", "ENGLISH": "Confirm" }, "NOTE": "ignored" },
  { "INDEX": 2, "SCRIPT": { "ENGLISH": "Only English" } },
  { "INDEX": 3 },
  { "INDEX": 4, "TEXT": "no SCRIPT: skipped although it has an INDEX" },
  { "INDEX": 5, "SCRIPT": { "KOREAN": "  앞뒤 공백\n그대로 \"따옴표\"  " } },
  { "NOTE": "neither INDEX nor SCRIPT" }
])";

TEST_F(TextManagerTest, LoadJsonKeepsTheCurrentColumnSkipsElementsWithoutScriptAndReadsMissingColumnsEmpty)
{
    engine::LogCapture log;
    // The first flag picks the local table (false: the bundle one), the second empties that table
    // before the new texts go in, and the name is for error messages.
    ASSERT_TRUE(Texts().LoadJson(kTable, true, true, "table.json"));
    EXPECT_EQ(Texts().GetLocalText(1), "확인");
    // Code 2 has no KOREAN column; the English text is not used in its place.
    EXPECT_EQ(Texts().GetLocalText(2), "");
    EXPECT_EQ(Texts().GetLocalText(4), "");
    EXPECT_EQ(Texts().GetLocalText(5), "  앞뒤 공백\n그대로 \"따옴표\"  ");
    EXPECT_EQ(Texts().GetLocalText(999), "");
    EXPECT_EQ(Texts().GetBundleText(1), "") << "the local load must not reach the bundle table";
    // Elements without a SCRIPT and missing columns are tolerated silently, unlike the malformed
    // files in the next test.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    SetRunLanguage("English");
    ASSERT_TRUE(Texts().LoadJson(kTable, false, true, "table.json"));
    EXPECT_EQ(Texts().GetBundleText(2), "Only English");
    EXPECT_EQ(Texts().GetLocalText(1), "확인") << "the local table keeps the language it was loaded in";
}

TEST_F(TextManagerTest, AMalformedFileIsReportedByNameAndTheTableKeepsItsTexts)
{
    const struct {
        const char* What;
        const char* Json;
    } cases[] = {
        { "not JSON", R"([{ "INDEX": 1, )" },
        { "not an array", R"({ "INDEX": 1, "SCRIPT": { "KOREAN": "새 글" } })" },
        { "an INDEX that is text", R"([{ "INDEX": 9, "SCRIPT": { "KOREAN": "새 글" } }, { "INDEX": "10", "SCRIPT": { "KOREAN": "x" } }])" },
        { "an INDEX that is a fraction", R"([{ "INDEX": 1.5, "SCRIPT": { "KOREAN": "x" } }])" },
        { "an INDEX beyond 32 bits", R"([{ "INDEX": 4294967297, "SCRIPT": { "KOREAN": "x" } }])" },
        { "a SCRIPT without an INDEX", R"([{ "SCRIPT": { "KOREAN": "x" } }])" },
        { "a SCRIPT that is not an object", R"([{ "INDEX": 9, "SCRIPT": "x" }])" },
        { "a text that is not a string", R"([{ "INDEX": 9, "SCRIPT": { "KOREAN": 12 } }])" },
        { "an element that is not an object", R"([{ "INDEX": 9, "SCRIPT": { "KOREAN": "x" } }, 7])" },
    };
    // The cases show that a file is checked to its end before the table changes. In "an INDEX that
    // is text", code 9 is valid and comes first, yet it must not appear once "10" is refused. The
    // index beyond 32 bits, 4294967297, is 2^32 + 1 and would turn into 1 if cut to 32 bits,
    // overwriting the original text.
    for (const auto& c : cases) {
        // Reloaded for each case so that a table damaged by one case cannot affect the next.
        ASSERT_TRUE(Texts().LoadJson(R"([{ "INDEX": 1, "SCRIPT": { "KOREAN": "원래 글" } }])", true, true, "good.json"));
        // A new capture per case keeps the error of an earlier case, which names the same file,
        // from satisfying the check.
        engine::LogCapture log;
        EXPECT_FALSE(Texts().LoadJson(c.Json, true, true, "broken.json")) << c.What;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.json")) << c.What;
        EXPECT_EQ(Texts().GetLocalText(1), "원래 글") << c.What << ": emptied although the file was refused";
        EXPECT_EQ(Texts().GetLocalText(9), "") << c.What << ": half of a refused file was loaded";
    }
}

TEST_F(TextManagerTest, LoadsAccumulateOrReplaceAsAsked)
{
    ASSERT_TRUE(Texts().LoadJson(R"([{ "INDEX": 1, "SCRIPT": { "KOREAN": "하나" } }, { "INDEX": 2, "SCRIPT": { "KOREAN": "둘" } }])", true, true));
    // With the second flag false the new texts are merged in: code 1 stays, code 2 is overwritten
    // and code 3 is added.
    ASSERT_TRUE(Texts().LoadJson(R"([{ "INDEX": 2, "SCRIPT": { "KOREAN": "다시 둘" } }, { "INDEX": 3, "SCRIPT": { "KOREAN": "셋" } }])", true, false));
    EXPECT_EQ(Texts().GetLocalText(1), "하나");
    EXPECT_EQ(Texts().GetLocalText(2), "다시 둘");
    EXPECT_EQ(Texts().GetLocalText(3), "셋");

    ASSERT_TRUE(Texts().LoadJson(R"([{ "INDEX": 7, "SCRIPT": { "KOREAN": "칠" } }])", false, false));
    // This overload takes the JSON text itself, not a path.
    ASSERT_TRUE(Texts().LoadBundleTextFile(R"([{ "INDEX": 8, "SCRIPT": { "KOREAN": "팔" } }])"));
    EXPECT_EQ(Texts().GetBundleText(7), "") << "LoadBundleTextFile(json) empties the bundle table first";
    EXPECT_EQ(Texts().GetBundleText(8), "팔");

    // The next Instance() call starts with both tables empty.
    TextManager::DisposeObject();
    EXPECT_EQ(Texts().GetLocalText(1), "");
    EXPECT_EQ(Texts().GetBundleText(8), "");
}

TEST_F(TextManagerTest, RandomTextsComeFromTheRangeInclusive)
{
    ASSERT_TRUE(Texts().LoadJson(R"([{ "INDEX": 5, "SCRIPT": { "KOREAN": "오" } }, { "INDEX": 6, "SCRIPT": { "KOREAN": "육" } },
        { "INDEX": 7, "SCRIPT": { "KOREAN": "칠" } }])", true, true));
    EXPECT_EQ(Texts().GetRandomLocalText(5, 5), "오");
    // Both ends belong to the range. If the draws are even, the chance that 200 of them miss one
    // of the three texts is below 1 in 10^34, so a failure points to the range and not to bad
    // luck.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(Texts().GetRandomLocalText(5, 7));
    EXPECT_EQ(seen, (std::set<std::string> { "오", "육", "칠" }));
    EXPECT_EQ(Texts().GetRandomBundleText(5, 5), "");
}

TEST_F(TextManagerTest, LoadLocalTextFileReadsTheResourceAndKeepsTheTableWhenItCannot)
{
    auto root = m_Folder / "resources";
    std::filesystem::create_directories(root / "Scripts");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(root / "Scripts" / "STRING_TEST.json") << R"([{ "INDEX": 10, "SCRIPT": { "KOREAN": "자원 글" } }])";
    engine::ResourceFolder::SetRoots({ root });

    // The path is given without its extension; ".json" is added, as the names in the errors below
    // show.
    ASSERT_TRUE(Texts().LoadLocalTextFile("Scripts/STRING_TEST", true));
    EXPECT_EQ(Texts().GetLocalText(10), "자원 글");

    engine::LogCapture log;
    // The flag asks for an emptied table, but that happens only once a file has been read and
    // accepted.
    EXPECT_FALSE(Texts().LoadLocalTextFile("Scripts/STRING_MISSING", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scripts/STRING_MISSING.json"));
    EXPECT_EQ(Texts().GetLocalText(10), "자원 글");

    std::ofstream(root / "Scripts" / "STRING_BROKEN.json") << R"([{ "INDEX": "ten", "SCRIPT": { "KOREAN": "x" } }])";
    EXPECT_FALSE(Texts().LoadLocalTextFile("Scripts/STRING_BROKEN", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scripts/STRING_BROKEN.json"));
    EXPECT_EQ(Texts().GetLocalText(10), "자원 글");
}

}
