/*
 * Runs short input scripts through the parser and the player and checks what a UI would see in
 * each frame. ParseOk turns text into commands, an InputScriptPlayer is built from them, and Play
 * steps it while copying the Input state into one FrameInput per frame. Input is static state
 * shared by all these tests, so Play resets it before the first step. Timing is checked by
 * counting recorded frames, and failures through the player's error count or the parser's message.
 */
#include "engine/input/Input.h"
#include "engine/platform/InputScript.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// What the UI would see frame by frame.
struct FrameInput {
    bool Down, Up, Held, Back;
    Vec2 Position;
    std::string Text;
};

// Returns one entry per frame in which Step reported true. The step that returns false ends the
// run and is not recorded, so the size is the script's length in frames, capped at maxFrames if it
// does not finish.
std::vector<FrameInput> Play(InputScriptPlayer& player, int maxFrames, float dt = 0.1f)
{
    std::vector<FrameInput> frames;
    Input::Reset();
    for (int i = 0; i < maxFrames; ++i) {
        // Must come before Step: the step puts this frame's events in, and the lines below read
        // them.
        Input::BeginFrame();
        if (!player.Step(dt))
            break;
        frames.push_back({ Input::PointerDown(), Input::PointerUp(), Input::PointerHeld(), Input::BackKeyDown(), Input::PointerPosition(), Input::TextTyped() });
    }
    return frames;
}

std::vector<InputCommand> ParseOk(const std::string& text)
{
    std::string error;
    auto commands = ParseInputScript(text, "test.txt", error);
    // A non-fatal check, since a function that returns a value cannot use ASSERT. On a parse error
    // the test goes on with an empty script.
    EXPECT_TRUE(commands) << error;
    return commands ? *commands : std::vector<InputCommand> {};
}

}

TEST(InputScript, TapIsDownThenUpOnTheNextFrameAndWaitsCountFrames)
{
    InputScriptPlayer player(ParseOk("tap 10 20\nwait 3\nback\n"), nullptr, nullptr);
    auto f = Play(player, 20);
    // Two frames for the tap, three for the wait and one for the back key.
    ASSERT_EQ(f.size(), 6u);
    EXPECT_TRUE(f[0].Down);
    EXPECT_FALSE(f[0].Up);
    EXPECT_TRUE(f[1].Up);
    EXPECT_EQ(f[1].Position, (Vec2 { 10, 20 }));
    EXPECT_FALSE(f[2].Down || f[3].Down || f[4].Down);
    EXPECT_TRUE(f[5].Back);
    EXPECT_TRUE(player.Finished());
}

TEST(InputScript, DragMovesInAStraightLineOverItsTime)
{
    InputScriptPlayer player(ParseOk("drag 0 100 0 0 0.4s"), nullptr, nullptr);
    auto f = Play(player, 20, 0.1f);
    // 0.4 s at 0.1 s a frame is four moves after the press: y goes 100, 75, 50, 25, 0, and the
    // release falls on the last.
    ASSERT_EQ(f.size(), 5u);
    EXPECT_TRUE(f[0].Down);
    EXPECT_NEAR(f[1].Position.y, 75, 1e-3);
    EXPECT_NEAR(f[2].Position.y, 50, 1e-3);
    EXPECT_TRUE(f[4].Up);
    EXPECT_EQ(f[4].Position, (Vec2 { 0, 0 }));
}

TEST(InputScript, TapOnNodeUsesLocatorAndMissingNodeIsAnError)
{
    auto locator = [](const std::string& path) -> std::optional<Vec2> {
        if (path == "UI Root/Lobby/Story Button")
            return Vec2 { 360, 1000 };
        return std::nullopt;
    };
    InputScriptPlayer player(ParseOk("tap @UI Root/Lobby/Story Button\ntap @Nowhere\ntext \"안녕 \\\"x\\\"\"\n"), locator, nullptr);
    auto f = Play(player, 20);
    // The found tap takes two frames and the text one; the tap on the missing node takes none, so
    // the text lands in f[2].
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].Position, (Vec2 { 360, 1000 }));
    EXPECT_EQ(f[2].Text, "안녕 \"x\"");
    EXPECT_EQ(player.Errors(), 1);
}

TEST(InputScript, WaitForANodeHoldsUntilItIsOnScreenOrTheWaitRunsOut)
{
    // The node comes on screen at the fourth look; the second wait's node never does.
    int looks = 0;
    auto locator = [&](const std::string& path) -> std::optional<Vec2> {
        // The path is compared first, so looks for the other node do not raise the counter.
        if (path == "UI Root/Title/Start" && ++looks >= 4)
            return Vec2 { 360, 1000 };
        return std::nullopt;
    };
    InputScriptPlayer player(ParseOk("wait @UI Root/Title/Start\ntap 1 2\nwait @Never\ntap 3 4\n"), locator, nullptr);
    auto f = Play(player, 1000, 1.f);
    ASSERT_GE(f.size(), 7u);
    EXPECT_FALSE(f[2].Down) << "still waiting in the third frame";
    EXPECT_TRUE(f[3].Down) << "the tap follows in the frame the node shows";
    EXPECT_EQ(f[3].Position, (Vec2 { 1, 2 }));
    EXPECT_EQ(player.Errors(), 1) << "a node that never shows is an error, and the script goes on";
    // At 1 s a frame: four frames up to and including the first press, one for its release, one
    // for each second of the failed wait, two for the last tap.
    EXPECT_EQ(f.size(), 4u + 1u + size_t(InputScriptPlayer::kNodeWaitSeconds) + 2u);
    EXPECT_EQ(f.back().Position, (Vec2 { 3, 4 }));
}

TEST(InputScript, ScreenshotsTakeNoFrameAndQuitEnds)
{
    std::vector<std::string> shots;
    InputScriptPlayer player(ParseOk("screenshot a.png\nwait 1\nscreenshot b.png\nquit\nwait 100"), nullptr, [&](const std::string& f) {
        shots.push_back(f);
        return true;
    });
    auto f = Play(player, 200);
    // Only "wait 1" costs a frame. The second screenshot and the quit run in the step that returns
    // false, and "wait 100" is never reached.
    EXPECT_EQ(f.size(), 1u);
    EXPECT_EQ(shots, (std::vector<std::string> { "a.png", "b.png" }));
}

TEST(InputScript, MalformedLinesNameFileAndLine)
{
    struct Case {
        const char* Text;
        const char* Message;
    };
    Case cases[] = {
        { "wait", "line 1: wait takes" },
        { "# ok\n\nwait 2x", "line 3: wait takes" },
        { "tap 10", "line 1: tap takes" },
        { "wait @ ", "line 1: wait @ needs a node path" },
        { "drag 0 0 1 1 5", "line 1: drag takes" },
        { "text \"open", "line 1: unclosed quote" },
        { "key escape", "line 1: key takes" },
        { "fly 1 2", "line 1: unknown command fly" },
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.Text, "s.txt", error)) << c.Text;
        EXPECT_NE(error.find("input script s.txt"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
}
