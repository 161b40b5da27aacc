/*
 * Runs ParseMarkup over a table of inputs and compares the styled runs it returns, one by one,
 * with the expected text, style flags and colour. Each row of the table becomes a test named after
 * the row. The same input also goes through StripMarkup, which must give the text of the runs
 * joined together, so the two functions cannot come to disagree about what counts as a tag.
 */
#include "engine/ui/text/Markup.h"
#include <gtest/gtest.h>
#include <optional>

using namespace engine;

namespace {

// Defined above the table, which copies the colours while it is built: globals in one file are
// initialised from top to bottom.
const Color kRed = Color::FromRGBA8(0xff, 0, 0);
const Color kGreen = Color::FromRGBA8(0, 0xcc, 0);

/// One expected run: its text and the parts of the style a case cares about.
struct ExpectedRun {
    // Some table rows fill these fields by position, so their order matters: { "i", false, true }
    // means italic and not bold.
    std::string Text;
    bool Bold { false }, Italic { false }, Underline { false }, Strike { false }, Fixed { false };
    // Empty means the run must report no colour of its own, not that its colour goes unchecked.
    std::optional<Color> Tag;
};

struct MarkupCase {
    const char* Name;
    const char* Input;
    std::vector<ExpectedRun> Runs;
};

ExpectedRun Plain(std::string t) { return { std::move(t) }; }
ExpectedRun Colored(std::string t, Color c) { ExpectedRun r { std::move(t) }; r.Tag = c; return r; }
ExpectedRun Bold(std::string t) { ExpectedRun r { std::move(t) }; r.Bold = true; return r; }

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.Name; }

// Colours behave as a stack. In "colours nested" the first [-] takes off green and brings back red
// for the second r, and the next one leaves n without a colour. Brackets that are no tag stay
// inside the surrounding run and do not split it, since the number of runs is compared too.
const MarkupCase kCases[] = {
    { "plain", "Hello", { Plain("Hello") } },
    { "colour pushed and popped", "a[ff0000]b[-]c", { Plain("a"), Colored("b", kRed), Plain("c") } },
    { "colours nested", "[ff0000]r[00cc00]g[-]r[-]n", { Colored("r", kRed), Colored("g", kGreen), Colored("r", kRed), Plain("n") } },
    { "upper-case hex", "[FF0000]x", { Colored("x", kRed) } },
    { "colour with alpha", "[ff000080]x", { Colored("x", Color::FromRGBA8(0xff, 0, 0, 0x80)) } },
    { "pop without push does nothing", "[-]a[-][ff0000]b[-][-]c", { Plain("a"), Colored("b", kRed), Plain("c") } },
    { "unknown brackets stay text", "[hello] [12345] [gg0000] [] [b", { Plain("[hello] [12345] [gg0000] [] [b") } },
    { "bold on and off", "a[b]b[/b]c", { Plain("a"), Bold("b"), Plain("c") } },
    { "closing a style that is not on", "[/b][/i]x", { Plain("x") } },
    { "every style", "[i]i[/i][u]u[/u][s]s[/s]",
        { ExpectedRun { "i", false, true }, ExpectedRun { "u", false, false, true }, ExpectedRun { "s", false, false, false, true } } },
    { "fixed colour", "[c][ff0000]x[-][/c]y", { ExpectedRun { "x", false, false, false, false, true, kRed }, Plain("y") } },
    { "styles across a colour", "[b][ff0000]x[/b]y[-]", { ExpectedRun { "x", true, false, false, false, false, kRed }, Colored("y", kRed) } },
    { "CJK and Thai between tags", "안녕[ff0000]하세요[-] [b]你好[/b]ไทย",
        { Plain("안녕"), Colored("하세요", kRed), Plain(" "), Bold("你好"), Plain("ไทย") } },
    { "bracket inside a word", "x[1]y[ff0000]", { Plain("x[1]y") } },
    { "only tags", "[b][ff0000][-][/b]", {} },
};

class MarkupTable : public testing::TestWithParam<MarkupCase> { };

TEST_P(MarkupTable, ParsesIntoStyledRuns)
{
    const MarkupCase& c = GetParam();
    std::vector<StyledRun> runs = ParseMarkup(c.Input);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(runs.size(), c.Runs.size()) << c.Input;
    std::string plain;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ExpectedRun& want = c.Runs[i];
        const TextStyle& got = runs[i].Style;
        SCOPED_TRACE(want.Text);
        EXPECT_EQ(runs[i].Text, want.Text);
        EXPECT_EQ(got.Bold, want.Bold);
        EXPECT_EQ(got.Italic, want.Italic);
        EXPECT_EQ(got.Underline, want.Underline);
        EXPECT_EQ(got.Strikethrough, want.Strike);
        EXPECT_EQ(got.IgnoreTint, want.Fixed);
        EXPECT_EQ(got.HasColor, want.Tag.has_value());
        if (want.Tag) {
            EXPECT_EQ(got.Tag, *want.Tag);
        }
        plain += runs[i].Text;
    }
    EXPECT_EQ(StripMarkup(c.Input), plain) << "stripping and parsing disagree";
}

// GoogleTest wants only letters, digits and underscores in a test name, so "upper-case hex"
// becomes upper_case_hex. Two row names that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupTable, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

}
