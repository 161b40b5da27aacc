// The player's-eye checks over the meta screens and popups (tests/eyecheck/README.md): each screen as
// a player reaches it, at four screen sizes, in all nine languages. One test per screen and size, so
// CTest runs them side by side; each prints every finding (screen, size, language, node path, what)
// and fails on any. The screens the issue names are also kept as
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
    std::vector<Finding> findings;
    for (const char* language : kLanguages) {
        OpenGame(language, c.At.W, c.At.H);
        if (HasFatalFailure())
            return;
        m_Log.Clear();
        if (!Reach(c.Screen.Name))
            continue;
        for (Finding& f : Check(c.Screen.Name))
            findings.push_back(std::move(f));
        const std::string lang = language;
        if (c.Screen.Pictured && IsReferenceSize(c.At.W, c.At.H) && (lang == "English" || lang == "Korean" || lang == "Thai"))
            Screenshot(c.Screen.Name);
    }
    for (const Finding& f : findings)
        ADD_FAILURE() << f;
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
