// The player's-eye checks over the meta screens and popups (tests/eyecheck/README.md): each screen as
// a player reaches it, at four screen sizes, in all nine languages. One test per screen and size, so
// CTest runs them side by side; each prints every finding (screen, size, language, node path, what)
// and fails on any not marked as expected below. The screens the issue names are also kept as
// pictures, build/screenshots/<screen>_<size>_<language>.png, in English, Korean and Thai at the two
// reference sizes.
#include "MetaScreensFixture.h"
#include <gtest/gtest.h>

namespace {

using namespace eyecheck;

const char* const kLanguages[] = { "Korean", "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Thai", "Chinese" };

struct MetaScreen {
    const char* Name;
    bool Pictured;   ///< kept as a screenshot
};
const MetaScreen kScreens[] = {
    { "title", false }, { "lobby", true }, { "menu", false }, { "mail", true }, { "mail_popup", false }, { "shop", true },
    { "shop_package", false }, { "items", false }, { "mission_idle", true }, { "mission_running", true }, { "mission_finished", true },
    { "mission_change", false }, { "attendance", true }, { "sale", false }, { "diary", true }, { "gallery", false },
    { "endings", true }, { "room", false }, { "room_gifts", true }, { "settings", true }, { "language", false },
    { "privacy", false }, { "reset", false },
};

struct Size {
    int W, H;
};
const Size kSizes[] = { { 720, 1280 }, { 1080, 2400 }, { 1080, 1920 }, { 540, 960 } };
bool IsReferenceSize(int w, int h) { return (w == 720 && h == 1280) || (w == 1080 && h == 2400); }

/// Faults other work is mending now, marked so that the suite stays green meanwhile. Each mark names
/// its fault; remove it once the fault is mended.
struct ExpectedFinding {
    const char* Screen;   ///< "" for any
    const char* Size;     ///< "" for any
    const char* Language; ///< "" for any
    const char* Path;     ///< a part of the node path
    const char* What;     ///< a part of the description
    const char* Fault;
};
const std::vector<ExpectedFinding> kExpected = {
    // The closed drop-down menu keeps its Mail pill active, tucked behind the bar's menu button (the
    // top bar's menu is being reworked).
    { "", "", "", "UITopbar/Bar/Menu/Mail", "under UI Root/UITopbar/Bar/Front/MenuButton", "the closed menu's pill behind the bar" },
};

bool Matches(const ExpectedFinding& e, const Finding& f)
{
    auto has = [](const std::string& s, const char* part) { return s.find(part) != std::string::npos; };
    return (!*e.Screen || f.At.Screen == e.Screen) && (!*e.Size || f.At.SizeName() == e.Size)
        && (!*e.Language || f.At.Language == e.Language) && has(f.Path, e.Path) && has(f.What, e.What);
}

struct Case {
    MetaScreen Screen;
    Size At;
    std::string Name() const { return std::string(Screen.Name) + "_" + std::to_string(At.W) + "x" + std::to_string(At.H); }
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.Name(); }

class MetaScreensEye : public MetaScreensTest, public testing::WithParamInterface<Case> { };

TEST_P(MetaScreensEye, EverythingOnTheScreenCanBeSeenAndTouched)
{
    const Case& c = GetParam();
    std::vector<Finding> unexpected;
    int expected = 0;
    for (const char* language : kLanguages) {
        OpenGame(language, c.At.W, c.At.H);
        if (HasFatalFailure())
            return;
        m_Log.Clear();
        if (!Reach(c.Screen.Name))
            continue;
        for (const Finding& f : Check(c.Screen.Name)) {
            if (std::any_of(kExpected.begin(), kExpected.end(), [&](const ExpectedFinding& e) { return Matches(e, f); }))
                ++expected;
            else
                unexpected.push_back(f);
        }
        const std::string lang = language;
        if (c.Screen.Pictured && IsReferenceSize(c.At.W, c.At.H) && (lang == "English" || lang == "Korean" || lang == "Thai"))
            Screenshot(c.Screen.Name);
    }
    for (const Finding& f : unexpected)
        ADD_FAILURE() << f;
    if (expected)
        std::cout << "[ eyecheck ] " << c.Name() << ": " << expected << " expected findings of faults being mended\n";
}

std::vector<Case> AllCases()
{
    std::vector<Case> out;
    for (const MetaScreen& screen : kScreens)
        for (const Size& size : kSizes)
            out.push_back({ screen, size });
    return out;
}

INSTANTIATE_TEST_SUITE_P(Meta, MetaScreensEye, testing::ValuesIn(AllCases()), [](const auto& info) { return info.param.Name(); });

}
