// The script player driven through recording layers: touches (complete, then advance; sideways drags),
// auto-play, branches and choices, resuming with PlayFollowing, skipping and the end of the episode.
#include "tests/story_engine/support/PlayerTestSupport.h"

using namespace playertest;
using game::kAUTO;
using State = RecStoryManager::kSTATE;
using Type = RecStoryManager::kSCRIPT_TYPE;

namespace {

// Plays episodes written as JSON strings through the script player and checks what the recording
// layers wrote to a shared log. Line() writes one step; its extra fields are spliced in after
// SCRIPT, so they must begin with a comma, and the text goes in unescaped. Load() hands over the
// steps and, for choices, the table; Play() or PlayFollowing() starts, and Tap() and Step() move
// on. ClearLog() before an action narrows the checks to what that action caused.
std::string Line(int index, const std::string& text, const std::string& extra = "")
{
    return R"({"INDEX":)" + std::to_string(index) + R"(,"SCRIPT":{"ENGLISH":")" + text + R"("})" + extra + "}";
}

/// Step 2 offers choice 10: answer 101 (button 3, branch 1: lines 4, 5 with bg_one and character 3)
/// and answer 102 (button 6, branch 2: line 7 with bg_two and character 4); the common path goes on
/// at line 8 and ends at 9.
const std::string kBranches = "[" + Line(1, "one", R"(,"SOUND":{"BGM":"intro"})") + ","
    + Line(2, "choose", R"(,"SELECT":{"GROUP_CODE":10})") + ","
    + R"({"INDEX":3,"SCRIPT":{"ENGLISH":"go left","SELECT_TYPE":1}},)"
    + R"({"INDEX":4,"BG":{"IMAGE_NAME":"bg_one"},"SCRIPT":{"ENGLISH":"left a","SELECT_TYPE":1},"SOUND":{"BGM":"left"}},)"
    + R"({"INDEX":5,"CHARACTER":{"CODE":3},"SCRIPT":{"ENGLISH":"left b","SELECT_TYPE":1}},)"
    + R"({"INDEX":6,"SCRIPT":{"ENGLISH":"go right","SELECT_TYPE":2}},)"
    + R"({"INDEX":7,"BG":{"IMAGE_NAME":"bg_two"},"CHARACTER":{"CODE":4},"SCRIPT":{"ENGLISH":"right a","SELECT_TYPE":2},"SOUND":{"BGM":"right"}},)"
    + Line(8, "together") + "," + Line(9, "the end") + "]";
// BUTTON_INDEX names the step that holds the answer's text, and the branch's own lines start one
// step later: button 3 leads to step 4, button 6 to step 7. The tests hand MoveToSelect that later
// step.
const std::string kBranchTable = R"([{"GROUP_CODE":10,"SELECT_INDEX":101,"BUTTON_INDEX":3},{"GROUP_CODE":10,"SELECT_INDEX":102,"BUTTON_INDEX":6}])";

class ScriptPlayerTest : public PlayerTest { };

TEST_F(ScriptPlayerTest, FirstTouchCompletesTheFadeSecondTheTypingThirdAdvances)
{
    Load("[" + Line(1, "hello", R"(,"BG":{"IMAGE_NAME":"room","EFFECT":2})") + "," + Line(2, "again") + "]");
    // With m_Instant off, a layer keeps directing after it has started until a touch finishes it
    // or the test calls End(). That is why this step takes three touches instead of one.
    m_BG->m_Instant = false;
    m_Line->m_Instant = false;
    Player().Play(Type::Script);
    EXPECT_EQ(Calls("Line"), std::vector<std::string> {}) << "the line waits for the background";
    EXPECT_TRUE(Player().IsEnableDirection());

    Tap();
    EXPECT_EQ(Calls("BG Finish").size(), 1u);
    EXPECT_EQ(Calls("Line"), (std::vector<std::string> { "Line hello" })) << "completing the fade starts the rest at once";
    Tap();
    EXPECT_EQ(Calls("Line Finish").size(), 1u);
    EXPECT_EQ(Player().GetCurrentIndex(), 1);
    Tap();
    EXPECT_EQ(Player().GetCurrentIndex(), 2);
    // The entry holds image name and duration. Step 2 names no image, hence the two spaces. It is
    // the last entry because the line waits for this background too.
    EXPECT_EQ(g_Log.back(), "BG  0") << "step 2 starts with its background";
}

TEST_F(ScriptPlayerTest, SidewaysDragOfTenPixelsIsNotATouchVerticalMovementIs)
{
    // Each case presses at (300, 600). 310 and 290 are exactly ten pixels away, so the limit
    // itself already counts as a drag, to either side; 309 is nine away and still advances.
    // Vertical moves of 600 and 590 pixels advance as well, so only the x distance matters.
    struct Case {
        engine::Vec2 To;
        bool Advances;
    } cases[] = { { { 310, 600 }, false }, { { 290, 600 }, false }, { { 309, 600 }, true }, { { 300, 1200 }, true }, { { 300, 10 }, true } };
    for (auto& c : cases) {
        Load("[" + Line(1, "a") + "," + Line(2, "b") + "]");
        Player().Play(Type::Script);
        Step(1.f / 60, [] { engine::Input::FeedPointerDown({ 300, 600 }); });
        Step(1.f / 60, [&] { engine::Input::FeedPointerMove(c.To); });
        Step(1.f / 60, [&] { engine::Input::FeedPointerUp(c.To); });
        EXPECT_EQ(Player().GetCurrentIndex(), c.Advances ? 2 : 1) << "to " << c.To.x << "," << c.To.y;
    }
}

TEST_F(ScriptPlayerTest, MissingStepTwoEndsTheEpisodeOnTheFirstTouch)
{
    // After step 1 the player looks for index 2, not for the next entry in the list, so step 3 is
    // not reached.
    Load("[" + Line(1, "a") + "," + Line(3, "c") + "]");
    Player().Play(Type::Script);
    Tap();
    EXPECT_EQ(Calls("End"), (std::vector<std::string> { "End 0" }));
}

TEST_F(ScriptPlayerTest, IgnoredTouchesDoNothing)
{
    Load("[" + Line(1, "a") + "," + Line(2, "b") + "]");
    Player().Play(Type::Script);
    Player().m_IgnoreTouch = true;
    Tap();
    EXPECT_EQ(Player().GetCurrentIndex(), 1);
}

const std::string kUntilTouched = R"(,"BG":{"IMAGE_NAME":"sky","DURATION":-1},"SCREEN_EFFECT":{"EFFECT":5,"DURATION":-1},"ILLUST":[{"IMAGE_NAME":"p","DURATION":-1}])";

TEST_F(ScriptPlayerTest, AutoPlayWritesOneForUntilTouchedDurationsAndStopsAtTheEnd)
{
    Load("[" + Line(1, "a", kUntilTouched) + "," + Line(2, "b", kUntilTouched) + "]");
    Player().Play(Type::Script);
    EXPECT_EQ(Calls("BG "), (std::vector<std::string> { "BG sky -1" })) << "played by touch, -1 stays";
    Player().SetAuto(kAUTO::Fast);
    Step();
    EXPECT_EQ(Player().GetCurrentIndex(), 2);
    EXPECT_EQ(Calls("BG ").back(), "BG sky 1");
    EXPECT_EQ(Calls("Screen").back(), "Screen  1");
    EXPECT_EQ(Calls("Illust").back(), "Illust p:1");
    // m_Steps is the list the player was handed, so the 1 outlasts auto-play. Position 1 holds the
    // step with INDEX 2.
    EXPECT_EQ((*m_Steps)[1].BG.DURATION, 1.f) << "written into the step itself";

    Step();
    EXPECT_EQ(Player().Auto(), kAUTO::None) << "auto-play switches itself off at the last step";
    EXPECT_TRUE(Calls("End").empty()) << "and does not end the episode";
    Tap();
    EXPECT_EQ(Calls("End"), (std::vector<std::string> { "End 0" }));
}

TEST_F(ScriptPlayerTest, AutoPlayWaitsForDirectingLayersAndStopsAtAnEscape)
{
    Load("[" + Line(1, "a") + "," + Line(2, "b", R"(,"ESCAPE":1)") + "," + Line(3, "c") + "]");
    m_Line->m_Instant = false;
    Player().Play(Type::Script);
    Player().SetAuto(kAUTO::Fast);
    Step();
    EXPECT_EQ(Player().GetCurrentIndex(), 1) << "the line is still typing";
    m_Line->End();
    Step();
    EXPECT_EQ(Player().GetCurrentIndex(), 2);
    m_Line->End();
    // Step 3 exists, yet the ESCAPE on step 2 turns auto-play off here. The episode ends only with
    // the touch below, and End then carries the ESCAPE value 1 instead of 0.
    Step();
    EXPECT_EQ(Player().Auto(), kAUTO::None);
    EXPECT_EQ(Player().GetCurrentIndex(), 2);
    Tap();
    EXPECT_EQ(Calls("End"), (std::vector<std::string> { "End 1" }));
}

TEST_F(ScriptPlayerTest, ChoiceStopsTouchesThenEachBranchPlaysItsLinesAndJumpsToTheCommonPath)
{
    // Answer 4 plays steps 4 and 5, then jumps over 6 and 7 to step 8; answer 7 goes straight on
    // to 8. The button steps 3 and 6 are not played as lines.
    struct Case {
        int Answer;
        std::vector<std::string> Lines;
    } cases[] = { { 4, { "Line left a", "Line left b", "Line together" } }, { 7, { "Line right a", "Line together" } } };
    for (auto& c : cases) {
        Load(kBranches, kBranchTable);
        Player().Play(Type::Script);
        Tap();
        EXPECT_EQ(Player().State(), State::Select);
        EXPECT_EQ(Calls("Select"), (std::vector<std::string> { "Select 101 102" }));
        Tap();
        EXPECT_EQ(Player().GetCurrentIndex(), 2) << "touches wait for the answer";
        // Cleared before the move, not after it, because MoveToSelect itself plays the first line
        // of the branch.
        ClearLog();
        ASSERT_TRUE(Player().MoveToSelect(2, c.Answer));
        EXPECT_EQ(Player().State(), State::SelectTalk);
        // This loop relies on the ASSERT above: with the choice still open, touches would be
        // ignored and the index would stay at 2 for good.
        while (Player().GetCurrentIndex() < 8)
            Tap();
        EXPECT_EQ(Calls("Line"), c.Lines);
        EXPECT_EQ(Player().State(), State::Talk);
        Tap();
        EXPECT_EQ(Player().GetCurrentIndex(), 9);
    }
}

TEST_F(ScriptPlayerTest, ChoiceInsideABranchKeepsTheBranchOrGoesToTheCommonPath)
{
    // Line 4 of branch 1 offers choice 20: answer 201 stays in branch 1 (line 6), answer 202 has
    // branch 3 (line 8), which leaves branch 1 for the common line 9.
    std::string episode = "[" + Line(1, "a", R"(,"SELECT":{"GROUP_CODE":10})") + ","
        + R"({"INDEX":2,"SCRIPT":{"ENGLISH":"b1","SELECT_TYPE":1}},)"
        + R"({"INDEX":3,"SCRIPT":{"ENGLISH":"in","SELECT_TYPE":1}},)"
        + R"({"INDEX":4,"SELECT":{"GROUP_CODE":20},"SCRIPT":{"ENGLISH":"again","SELECT_TYPE":1}},)"
        + R"({"INDEX":5,"SCRIPT":{"ENGLISH":"stay","SELECT_TYPE":1}},)"
        + R"({"INDEX":6,"SCRIPT":{"ENGLISH":"stayed","SELECT_TYPE":1}},)"
        + R"({"INDEX":7,"SCRIPT":{"ENGLISH":"leave","SELECT_TYPE":3}},)"
        + R"({"INDEX":8,"SCRIPT":{"ENGLISH":"left","SELECT_TYPE":3}},)" + Line(9, "common") + "]";
    std::string table = R"([{"GROUP_CODE":10,"SELECT_INDEX":1,"BUTTON_INDEX":2},{"GROUP_CODE":20,"SELECT_INDEX":201,"BUTTON_INDEX":5},{"GROUP_CODE":20,"SELECT_INDEX":202,"BUTTON_INDEX":7}])";
    Load(episode, table);
    Player().Play(Type::Script);
    ASSERT_TRUE(Player().MoveToSelect(1, 3));
    Tap();
    EXPECT_EQ(Player().State(), State::Select);
    // Step 8 belongs to branch 3 while the player is in branch 1, so the move does not stop there:
    // the index is 9 right after the call, without a touch. Answer 6, tried below, lies in branch
    // 1 and stays where it lands.
    ASSERT_TRUE(Player().MoveToSelect(4, 8));
    EXPECT_EQ(Player().GetCurrentIndex(), 9);
    EXPECT_EQ(Player().State(), State::Talk);

    Player().Play(Type::Script);
    ASSERT_TRUE(Player().MoveToSelect(1, 3));
    Tap();
    ASSERT_TRUE(Player().MoveToSelect(4, 6));
    EXPECT_EQ(Player().GetCurrentIndex(), 6);
    EXPECT_EQ(Player().State(), State::SelectTalk);
    Tap();
    EXPECT_EQ(Player().GetCurrentIndex(), 9) << "the end of branch 1 jumps over branch 3";
}

TEST_F(ScriptPlayerTest, PlayFollowingRebuildsTheSceneOfTheTakenBranch)
{
    // At step 8 after answer 101, background and music come from step 4, although step 7 of the
    // other branch lies nearer in the list. The character is not carried along: step 5 shows
    // character 3, but step 8 names none and gets 0. At step 5 itself the character is there.
    struct Case {
        int Index;
        int Answer;
        std::string Background, Music, Character;
        State Expected;
    } cases[] = {
        { 8, 101, "BG bg_one 0", "BGM left", "Char 0", State::Talk },
        { 8, 102, "BG bg_two 0", "BGM right", "Char 0", State::Talk },
        { 5, 101, "BG bg_one 0", "BGM left", "Char 3", State::SelectTalk },
        { 7, 102, "BG bg_two 0", "BGM right", "Char 4", State::SelectTalk },
    };
    for (auto& c : cases) {
        Load(kBranches, kBranchTable);
        ClearLog();
        // The history holds SELECT_INDEX values from the choice table, unlike MoveToSelect, which
        // takes the index of a step.
        std::vector<int32_t> taken { c.Answer };
        Player().PlayFollowing(c.Index, &taken, Type::Script);
        EXPECT_EQ(Calls("BG "), (std::vector<std::string> { c.Background })) << c.Index << " after " << c.Answer;
        EXPECT_EQ(Calls("BGM"), (std::vector<std::string> { c.Music }));
        EXPECT_EQ(Calls("Char"), (std::vector<std::string> { c.Character }));
        EXPECT_EQ(Calls("Line").back(), "Line " + (*m_Steps)[c.Index - 1].SCRIPT.ENGLISH);
        EXPECT_EQ(Player().State(), c.Expected);
        EXPECT_EQ(Player().GetCurrentIndex(), c.Index);
    }
}

TEST_F(ScriptPlayerTest, PlayFollowingToAMissingStepShowsNothing)
{
    Load(kBranches, kBranchTable);
    ClearLog();
    Player().PlayFollowing(42, nullptr, Type::Script);
    EXPECT_EQ(Player().GetCurrentIndex(), 0);
    EXPECT_TRUE(Calls("Line").empty());
}

TEST_F(ScriptPlayerTest, SkipStopsAtTheChoiceWithTheLastMusicAndDoesNothingWhileItIsOpen)
{
    Load(kBranches, kBranchTable);
    Player().Play(Type::Script);
    ClearLog();
    // Step 1 started "intro" before the log was cleared, and step 2 names no music. The skip
    // therefore sends an empty name, logged as "BGM " with nothing after the space.
    Player().Skip();
    EXPECT_EQ(Player().GetCurrentIndex(), 2);
    EXPECT_EQ(Player().State(), State::Select);
    EXPECT_EQ(Calls("Select"), (std::vector<std::string> { "Select 101 102" }));
    EXPECT_EQ(Calls("BGM"), (std::vector<std::string> { "BGM " })) << "a skip replays no named music it did not pass";
    ClearLog();
    Player().Skip();
    EXPECT_TRUE(g_Log.empty()) << "no skip while the choice is open";
}

TEST_F(ScriptPlayerTest, SkipInsideABranchPassesOtherBranchesAndLandsOnTheLastStep)
{
    Load(kBranches, kBranchTable);
    Player().Play(Type::Script);
    Tap();
    // The skip starts on step 4 and passes 5 to 8. Of these only step 7 names music, and it
    // belongs to branch 2; taking it over would log "BGM right".
    ASSERT_TRUE(Player().MoveToSelect(2, 4));
    ClearLog();
    Player().Skip();
    EXPECT_EQ(Player().GetCurrentIndex(), 9);
    EXPECT_EQ(Player().State(), State::Talk);
    EXPECT_EQ(Calls("BGM"), (std::vector<std::string> { "BGM " })) << "branch 2's music is passed over, the music goes on";
    EXPECT_EQ(Calls("SFX").size(), 1u) << "the effect plays once at the end of the skip";
    EXPECT_EQ(Calls("Line"), (std::vector<std::string> { "Line the end" }));
    ClearLog();
    Player().Skip();
    EXPECT_TRUE(g_Log.empty()) << "nothing to skip on the last step";
}

TEST_F(ScriptPlayerTest, SkipStopsAtAnEscapeAndDoesNothingOnIt)
{
    Load("[" + Line(1, "a") + "," + Line(2, "b", R"(,"SOUND":{"BGM":"x"})") + "," + Line(3, "out", R"(,"ESCAPE":2)") + "," + Line(4, "after") + "]");
    Player().Play(Type::Script);
    Player().Skip();
    EXPECT_EQ(Player().GetCurrentIndex(), 3);
    EXPECT_EQ(Calls("BGM").back(), "BGM x");
    ClearLog();
    Player().Skip();
    EXPECT_TRUE(g_Log.empty());
    Tap();
    EXPECT_EQ(Calls("End"), (std::vector<std::string> { "End 2" }));
}

TEST_F(ScriptPlayerTest, DisposeClosesTheLayersAndEmptiesTheHandedInLists)
{
    Load(kBranches, kBranchTable);
    Player().Play(Type::Script);
    Player().DisposeObject();
    EXPECT_FALSE(GM().HasKey<RecBackground>());
    EXPECT_FALSE(GM().HasKey<RecScript>());
    // The player empties the lists in place although the test still holds them, so whoever needs
    // the steps or the table after DisposeObject must copy them first.
    EXPECT_TRUE(m_Steps->empty());
    EXPECT_TRUE(m_Table->empty());
}

}
