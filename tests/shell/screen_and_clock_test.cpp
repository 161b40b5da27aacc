// GameManager's screen fit of the 720 × 1280 reference layout and its clocks across focus changes.
#include "ShellTestSupport.h"
#include "engine/input/Input.h"
#include "engine/platform/AppOptions.h"
#include "engine/core/Time.h"

using namespace shelltest;
using game::GameManager;

namespace {

// A device size with the fit expected for it. Ratio is the stretch of the layout along each axis,
// FixPixel the shift towards the edges in layout units, and LogLine also carries the plain
// device-to-reference scales w and h.
struct FitCase {
    int Width, Height;
    engine::Vec2 Ratio, FixPixel;
    const char* LogLine;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.Width << "x" << c.Height; }

class ScreenFitTest : public ShellTest, public testing::WithParamInterface<FitCase> { };

TEST_P(ScreenFitTest, PortraitFitOfTheReferenceLayout)
{
    const FitCase& c = GetParam();
    engine::AppOptions options;
    options.ScreenWidth = c.Width;
    options.ScreenHeight = c.Height;
    // The device size is taken from the current options, so they must be in place before the fit
    // is computed.
    engine::AppOptions::SetCurrent(options);
    // Clearing the log keeps a line from an earlier fit from satisfying the check at the end.
    m_Log.Clear();
    GM().InitDefaultScreenSize(720, 1280, GameManager::kORIENTATION::Portrait);

    EXPECT_NEAR(GM().Ratio().x, c.Ratio.x, 1e-4);
    EXPECT_NEAR(GM().Ratio().y, c.Ratio.y, 1e-4);
    EXPECT_NEAR(GM().FixPixel().x, c.FixPixel.x, 1e-3);
    EXPECT_NEAR(GM().FixPixel().y, c.FixPixel.y, 1e-3);
    EXPECT_EQ(GM().DeviceScreenSize(), (engine::Vec2 { float(c.Width), float(c.Height) }));
    EXPECT_EQ(GM().GameScreenSize(), (engine::Vec2 { 720, 1280 }));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Info, c.LogLine)) << m_Log.Entries().back().Message;
}

// For 1080 × 2160, w is 1.5, so the height is 1440 layout units: ratio 1440 / 1280 = 1.125 and
// shift (1440 - 1280) / 2 = 80. For 1080 × 2400 the height of 1600 is capped at 1560, giving
// 1.21875 and 140. For 1200 × 1600 the sideways ratio is 1.6667 / 1.25 = 1.3333.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest, testing::Values(
    FitCase { 720, 1280, { 1, 1 }, { 0, 0 }, "Ratio = (1, 1), w = 1, h = 1" },
    FitCase { 1080, 1920, { 1, 1 }, { 0, 0 }, "Ratio = (1, 1), w = 1.5, h = 1.5" },
    FitCase { 1440, 2560, { 1, 1 }, { 0, 0 }, "Ratio = (1, 1), w = 2, h = 2" },
    // Wider than 9:16: stretched sideways, the edge shift is left as it was.
    FitCase { 1200, 1600, { 1.3333f, 1 }, { 0, 0 }, "Ratio = (1.3333333, 1), w = 1.6666666, h = 1.25" },
    // Taller than 9:16 up to the cap of 1560 / 1280.
    FitCase { 1080, 2400, { 1, 1.21875f }, { 0, 140 }, "Ratio = (1, 1.21875), w = 1.5, h = 1.875" },
    FitCase { 1080, 2160, { 1, 1.125f }, { 0, 80 }, "Ratio = (1, 1.125), w = 1.5, h = 1.6875" }),
    [](const testing::TestParamInfo<FitCase>& info) { return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height); });

TEST_F(ShellTest, TheWiderScreenKeepsTheEdgeShiftOfTheFitBefore)
{
    engine::AppOptions options;
    options.ScreenWidth = 1080;
    options.ScreenHeight = 2400;
    engine::AppOptions::SetCurrent(options);
    GM().InitDefaultScreenSize(720, 1280, GameManager::kORIENTATION::Portrait);
    options.ScreenWidth = 1200;
    options.ScreenHeight = 1600;
    engine::AppOptions::SetCurrent(options);
    GM().InitDefaultScreenSize(720, 1280, GameManager::kORIENTATION::Portrait);
    // The tall screen set 140, and the wider one changes the ratio without writing the shift, so
    // the value depends on the order of fits.
    EXPECT_EQ(GM().FixPixel(), (engine::Vec2 { 0, 140 }));
}

TEST_F(ShellTest, UIRootTagThatIsMissingIsLoggedAndLeavesTheRootUnset)
{
    // The tag is removed before the manager is disposed and initialised again, so its new search
    // for the root finds nothing.
    m_UIRoot->SetTag("");
    game::GameManager::Instance()->DisposeObject();
    GM().Initialization(game::kTAG::UIRoot, 720, 1280, GameManager::kORIENTATION::Portrait);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "GameManager::SetUIRootTag - not found tag UIRoot"));
    EXPECT_EQ(GM().GetUIRoot(), nullptr);
}

TEST_F(ShellTest, FocusLostForThirtySecondsAddsThemToTheTickButNotToPlayTime)
{
    std::vector<bool> focusEvents;
    auto listener = GameManager::OnApplicationFocusEvent.Add([&](bool has) { focusEvents.push_back(has); });
    for (int i = 0; i < 60; ++i)
        Step(0.25f);
    double tick = GM().GetTick();
    double play = GM().GetPlayTime();
    EXPECT_NEAR(tick, 15.0, 1e-9);

    Step(0.25f, [] { engine::Input::FeedFocus(false); });
    double lostAt = engine::Time::RealTimeSinceStartup();
    // In the background no frame runs; only the real clock goes on.
    engine::Time::AdvanceRealTime(30);
    Step(0.25f, [] { engine::Input::FeedFocus(true); });
    double away = engine::Time::RealTimeSinceStartup() - lostAt;
    EXPECT_NEAR(away, 30.25, 1e-9);

    // The two frames' own times plus the real time between the loss and the gain.
    EXPECT_NEAR(GM().GetTick() - tick, 0.25 + 0.25 + away, 1e-6);
    EXPECT_NEAR(GM().GetPlayTime() - play, 0.5, 1e-6);
    EXPECT_EQ(focusEvents, (std::vector<bool> { false, true }));

    GM().ClearTick();
    GM().ClearPlayTime();
    EXPECT_EQ(GM().GetTick(), 0);
    EXPECT_EQ(GM().GetPlayTime(), 0);
    GameManager::OnApplicationFocusEvent.Remove(listener);
}

TEST_F(ShellTest, FocusListenersCanBeRemovedWhileTheEventIsRaised)
{
    int calls = 0;
    game::ListenerList<bool>::Id id = 0;
    id = GameManager::OnApplicationFocusEvent.Add([&](bool) {
        ++calls;
        GameManager::OnApplicationFocusEvent.Remove(id);
    });
    auto stays = GameManager::OnApplicationFocusEvent.Add([&](bool) { ++calls; });
    Step(0.1f, [] { engine::Input::FeedFocus(false); });
    Step(0.1f, [] { engine::Input::FeedFocus(true); });
    EXPECT_EQ(calls, 3) << "both listeners the first time, the one that stayed the second";
    GameManager::OnApplicationFocusEvent.Remove(stays);
}

}
