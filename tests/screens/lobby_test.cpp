// The lobby on its real templates and the shipped tables: the story button per kind of next
// direction (and with none left) and where it leads, swipes and the bar moving the strip within its
// limits, badges following progress, the one-time advertisement gems in each outcome, the
// start-of-lobby sequence, the bubble's lines, and a missing picture that leaves the lobby open.
#include "LobbyFixture.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UITopBar.h"
#include "shell/UITouchIgnore.h"
#include "story/StoryManager.h"
#include <gtest/gtest.h>

using namespace lobbytest;
using game::UILobby;
using game::UILobbyNav;
using Page = game::lobby::kPAGE;

namespace {

// Shared fixture of the lobby tests. SetUp leaves a record of a returning reader, a test may then
// change the record, and Open builds the lobby from it. That order matters: a change made after
// Open shows on screen only once something refreshes the lobby. The two pointers are null until
// Open has run.
class LobbyScreenTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        // Tests that need a newer player undo part of this before Open: SCENE_NUMBER 0 for the
        // first episode, TUTORIAL 0 for the tutorial.
        SetReturningReader(1);
    }
    // EXPECT is used here because the ASSERT macros need a function that returns void. Callers
    // therefore wrap the call in ASSERT_TRUE, so that a failed push ends the test before m_Lobby
    // is used.
    UILobby* Open()
    {
        UILobby* lobby = GM().Push<UILobby>(game::Constants::kPREFAB_UI_LOBBY);
        EXPECT_NE(lobby, nullptr);
        m_Lobby = lobby;
        // Fetched after the push, because creating the lobby is what opens the navigation bar.
        m_Nav = GM().GetObject<UILobbyNav>();
        return lobby;
    }
    // Returns the index of the visible story button, or -1 when none shows. The loop goes on after
    // a hit so that a second visible button is reported instead of hidden by an early return.
    int ActiveStoryButton() const
    {
        int found = -1;
        for (size_t i = 0; i < m_Lobby->m_RootOfStoryButtons.size(); ++i)
            if (m_Lobby->m_RootOfStoryButtons[i]->ActiveSelf()) {
                EXPECT_EQ(found, -1) << "two story buttons show";
                found = int(i);
            }
        return found;
    }
    UILobby* m_Lobby { nullptr };
    UILobbyNav* m_Nav { nullptr };
};

// ---- the story button -----------------------------------------------------------------------------

const char* kKinds = R"([
  { "INDEX": 101, "DIRECTION_FILE": "EP_PRO_01", "SCENE_NUMBER": { "CURRENT": 0, "NEXT": 1 }, "TYPE": 0 },
  { "INDEX": 102, "DIRECTION_FILE": "EP_PRO_02", "SCENE_NUMBER": { "CURRENT": 1, "NEXT": 2 }, "TYPE": 1 },
  { "INDEX": 103, "DIRECTION_FILE": "EP_PRO_03", "SCENE_NUMBER": { "CURRENT": 2, "NEXT": 3 }, "TYPE": 2 },
  { "INDEX": 104, "DIRECTION_FILE": "EP_PRO_02", "SCENE_NUMBER": { "CURRENT": 3, "NEXT": 4 }, "TYPE": 4 },
  { "INDEX": 105, "DIRECTION_FILE": "EP_PRO_02", "SCENE_NUMBER": { "CURRENT": 4, "NEXT": 5 }, "TYPE": 5 },
  { "INDEX": 106, "DIRECTION_FILE": "EP_PRO_02", "SCENE_NUMBER": { "CURRENT": 5, "NEXT": 6 }, "TYPE": 7 },
  { "INDEX": 107, "DIRECTION_FILE": "EP_PRO_02", "SCENE_NUMBER": { "CURRENT": 17, "NEXT": 18 }, "TYPE": 1 }
])";

// One parameter row. Scene goes into the record and selects the kKinds row with the same CURRENT;
// the other fields say what the lobby must then show and open.
struct ButtonCase {
    const char* Name;
    int32_t Scene;
    int Button;          // -1: none shows
    // True for the TYPE 1 rows, scenes 1 and 17, where the clear reward is shown.
    bool Reward;
    const char* Door;    // what a touch opens; null: nothing
    // Sprite names of the tens and the ones digit. Cases that leave them out get null, which skips
    // the digit check.
    std::pair<const char*, const char*> Digits { nullptr, nullptr };
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.Name; }

// Serves both TEST_P and TEST_F. The TEST_F cases run without a parameter, so they must not call
// GetParam.
class StoryButtonTest : public LobbyScreenTest, public testing::WithParamInterface<ButtonCase> {
protected:
    // Replaces just the direction table, so the expected buttons don't move when the shipped story
    // grows or changes order.
    std::map<game::kTABLE, std::string> ReplacedTables() const override { return { { game::kTABLE::DIRECTION_SEQ, kKinds } }; }
};

TEST_P(StoryButtonTest, LooksLikeTheNextDirectionAndLeadsWhereItSays)
{
    const ButtonCase& c = GetParam();
    // Set before Open, since the lobby picks its button from the record as it opens. Scene 17, for
    // example, finds INDEX 107 of TYPE 1: button 0, with digits 1 and 7.
    Data().UserData()->STORY.SCENE_NUMBER = c.Scene;
    ASSERT_TRUE(Open());
    EXPECT_EQ(ActiveStoryButton(), c.Button);
    EXPECT_EQ(m_Lobby->m_RootOfMainEpisodeReward->ActiveSelf(), c.Reward);
    if (c.Reward) {
        EXPECT_EQ(m_Lobby->m_LabelOfReward->Text(), "Clear reward: 10 gems");
    }
    if (c.Digits.first) {
        EXPECT_EQ(m_Lobby->m_SpriteOfSceneNumbers[0]->SpriteName(), c.Digits.first);
        EXPECT_EQ(m_Lobby->m_SpriteOfSceneNumbers[1]->SpriteName(), c.Digits.second);
    }
    // Opening the lobby already goes through doors of its own, such as the neighbour pages.
    // Clearing them leaves what the touch opens, and the comparison with a one-element vector then
    // also fails on a second door.
    m_Doors.clear();
    m_Lobby->OnTouchEnterStory();
    if (c.Door) {
        EXPECT_EQ(m_Doors, std::vector<std::string>({ c.Door }));
        EXPECT_EQ(m_Sounds.back(), "EPISODE");
    } else {
        EXPECT_TRUE(m_Doors.empty());
    }
}

// Scenes 3 and 5 have different types (4 and 7) but share button 2 and the ending screen. Scenes 1
// and 17 share a type and differ in their digits. Scene 9 has no row, so nothing shows and a touch
// opens nothing. The names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, StoryButtonTest,
    testing::Values(ButtonCase { "Main", 1, 0, true, "EnterStory", { "imagefont_0", "imagefont_1" } },
        ButtonCase { "Critical", 2, 1, false, "EnterStory" },
        ButtonCase { "Ending", 3, 2, false, "OpenScreen:UIEnding" },
        ButtonCase { "Special", 4, 3, false, "OpenSpecialSelector:105" },
        ButtonCase { "Hidden", 5, 2, false, "OpenScreen:UIEnding" },
        ButtonCase { "TwoDigits", 17, 0, true, "EnterStory", { "imagefont_1", "imagefont_7" } },
        ButtonCase { "NoneLeft", 9, -1, false, nullptr }),
    [](const auto& info) { return std::string(info.param.Name); });

// The top bar and the navigation are separate objects, so each is checked on its own: hiding the
// lobby has to take both along.
TEST_F(StoryButtonTest, EnteringHidesTheLobbyOnceTheEpisodeHasStarted)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_Lobby->GetNode()->ActiveSelf());
    m_Lobby->OnTouchEnterStory();
    EXPECT_FALSE(m_Lobby->GetNode()->ActiveSelf());
    EXPECT_FALSE(GM().IsActive<game::UITopBar>());
    EXPECT_FALSE(GM().IsActive<UILobbyNav>());
}

TEST_F(StoryButtonTest, ANewPlayerGoesStraightIntoTheFirstEpisode)
{
    // Scene 0 with the fixture's ROUND counts as a new player. The last test of this file also
    // uses scene 0 but sets ROUND to 1, and there the lobby stays in view.
    Data().UserData()->STORY.SCENE_NUMBER = 0;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Opened("EnterStory"));
    EXPECT_FALSE(m_Lobby->GetNode()->ActiveSelf());
    // The episode takes the place of the start-of-lobby sequence, so the attendance must not open
    // behind it.
    EXPECT_FALSE(Opened("OpenScreen:UIAttendance"));
}

// ---- creation and the start-of-lobby sequence ------------------------------------------------------

TEST_F(LobbyScreenTest, CreationOpensTheBarsAndTheNeighbourPages)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(GM().HasKey<game::UITopBar>());
    ASSERT_NE(m_Nav, nullptr);
    EXPECT_EQ(m_Nav->STATE(), Page::Lobby);
    EXPECT_TRUE(Opened("PushPage:UIRoom:RoomPage"));
    EXPECT_TRUE(Opened("PushPage:UIMission:MissionPage"));
    EXPECT_TRUE(Opened("PushPage:UIDiary:GalleryPage"));
    // The bar answers page checks from its state: on the lobby page CheckLobby is true and
    // CheckRoom false. ShowLobby is not such a check and gives false even though the lobby is the
    // current page.
    EXPECT_TRUE(m_Nav->CheckResult(UILobbyNav::kNOTIFY::CheckLobby));
    EXPECT_FALSE(m_Nav->CheckResult(UILobbyNav::kNOTIFY::CheckRoom));
    EXPECT_FALSE(m_Nav->CheckResult(UILobbyNav::kNOTIFY::ShowLobby));
}

TEST_F(LobbyScreenTest, TheTutorialComesFirstAndAloneForANewReader)
{
    // With the tutorial still to do, the later steps of the sequence must hold back: no
    // attendance, no sale popup and no button for the character's lines.
    Data().UserData()->TUTORIAL = 0;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Opened("OpenScreen:UITutorial"));
    EXPECT_FALSE(Opened("OpenScreen:UIAttendance"));
    EXPECT_FALSE(GM().HasKey<game::UICurrencySalePopUp>());
    // This flag is static and not tied to a popup object, so it is checked besides the HasKey test
    // above.
    EXPECT_FALSE(game::UICurrencySalePopUp::kIS_SHOW);
    EXPECT_FALSE(m_Lobby->m_RootOfLobbyScriptButton->ActiveSelf());
}

TEST_F(LobbyScreenTest, AttendanceComesBeforeTheEventPopups)
{
    // An empty attendance record makes today's attendance due. The ASSERT below confirms that, so
    // a failure further down points at the sequence and not at the set-up.
    Data().UserData()->ATTENDANCE = {};
    ASSERT_TRUE(Data().IsValidAttendance());
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Opened("OpenScreen:UIAttendance"));
    EXPECT_FALSE(game::UICurrencySalePopUp::kIS_SHOW) << "the event popups wait for the attendance";
    ASSERT_TRUE(m_LastClosed);
    // Plays the part of the player closing the attendance screen. The sequence continues from this
    // callback, which is why the flag is false before the call and true after it.
    m_LastClosed();
    EXPECT_TRUE(game::UICurrencySalePopUp::kIS_SHOW);
}

TEST_F(LobbyScreenTest, RewardsOfTheEpisodeJustFinishedShowAfterTheSequence)
{
    m_DoorLinks->m_TakeClearRewards = [] {
        game::DataManager::ItemQueue q;
        q.push({ 200, 10 });
        q.push({ 402, 1 });
        return std::optional(q);
    };
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Opened("ShowItemPopup:2"));
}

// ---- the strip --------------------------------------------------------------------------------------

/// A finger dragged across the screen from `from` to `to` (screen pixels) over `frames` frames.
void Drag(LobbyTest& test, engine::Vec2 from, engine::Vec2 to, int frames, const std::function<void(std::function<void()>)>& step)
{
    // Press, moves and release each go through their own call of step, so the lobby sees them in
    // separate frames like a real finger. Six moves make eight frames in all.
    step([from] { engine::Input::FeedPointerDown(from); });
    for (int i = 1; i <= frames; ++i) {
        // Even steps along the line: from x 500 to 300 in 6 frames the first move lands near 466.7
        // and the last exactly on 300, where the finger is then lifted.
        engine::Vec2 p = from + (to - from) * (float(i) / float(frames));
        step([p] { engine::Input::FeedPointerMove(p); });
    }
    step([to] { engine::Input::FeedPointerUp(to); });
}

// One long walk along the strip: lobby, room, gallery, back to the lobby, then the missions. Each
// part starts from the page the part before it ended on, so the steps can't be reordered.
TEST_F(LobbyScreenTest, SwipesAndTheBarMoveTheStripWithinItsLimits)
{
    UseScreen(720, 1280);
    Data().UserData()->STORY.CLEAR.push_back({ 20003, 0, kNow, {} });   // the room and gallery are open
    ASSERT_TRUE(Open());
    ASSERT_TRUE(m_Nav->Button(Page::Room)->m_IsUnLock);
    // With the room and gallery open, the strip may travel as far as the gallery. The test of the
    // locked room sees the same limit stop at the lobby.
    EXPECT_EQ(m_Lobby->m_RightLimitX, game::lobby::kPOS_X_GALLERY);
    auto step = [this](std::function<void()> feed) { Step(1.f / 60.f, feed); };

    Drag(*this, { 500, 700 }, { 300, 700 }, 6, step);   // to the left: the room
    EXPECT_EQ(m_Nav->STATE(), Page::Room);
    // While the strip slides to its page, this object blocks touches. It must be gone after the 30
    // frames, or the drags and button touches that follow would have no effect.
    EXPECT_TRUE(GM().HasKey<game::UITouchIgnore>());
    EXPECT_FALSE(m_Lobby->m_RootOfGUI->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(GM().HasKey<game::UITouchIgnore>());
    // A page is as wide as the screen, so one page towards the room puts the lobby at -720. The
    // tolerance allows for rounding in the slide.
    EXPECT_NEAR(m_Lobby->GetNode()->LocalPosition().x, -720.f, 0.5f);

    // Moves 5 pixels across and 200 up or down, so it must not count as a swipe.
    Drag(*this, { 200, 700 }, { 205, 900 }, 6, step);   // mostly vertical: no page change
    EXPECT_EQ(m_Nav->STATE(), Page::Room);

    m_Nav->Button(Page::Gallery)->OnTouch();
    EXPECT_EQ(m_Nav->STATE(), Page::Gallery);
    EXPECT_EQ(m_Sounds.back(), "GALLERY");
    Frames(30);
    Drag(*this, { 500, 700 }, { 300, 700 }, 6, step);   // left on the gallery: nothing
    EXPECT_EQ(m_Nav->STATE(), Page::Gallery);
    // Positions get smaller towards the gallery, so a strip pulled past its end would show as a
    // value below the limit.
    EXPECT_GE(m_Lobby->GetNode()->LocalPosition().x, float(game::lobby::kPOS_X_GALLERY));

    m_Nav->Button(Page::Lobby)->OnTouch();
    Frames(30);
    EXPECT_TRUE(m_Lobby->m_RootOfGUI->ActiveSelf());
    EXPECT_NEAR(m_Lobby->GetNode()->LocalPosition().x, 0.f, 0.5f);
    Drag(*this, { 300, 700 }, { 500, 700 }, 6, step);   // right: the missions
    EXPECT_EQ(m_Nav->STATE(), Page::Mission);
}

TEST_F(LobbyScreenTest, ALockedRoomKeepsTheStripOnTheLobbyAndSaysWhy)
{
    UseScreen(720, 1280);
    ASSERT_TRUE(Open());
    ASSERT_FALSE(Data().IsClearStoryAll(20003));
    EXPECT_FALSE(m_Nav->Button(Page::Room)->m_IsUnLock);
    EXPECT_TRUE(m_Nav->Button(Page::Room)->m_RootOfLock->ActiveSelf());
    // The locked room pulls the right limit back to the lobby's own position, and that is what
    // stops the drag below.
    EXPECT_EQ(m_Lobby->m_RightLimitX, game::lobby::kPOS_X_LOBBY);

    auto step = [this](std::function<void()> feed) { Step(1.f / 60.f, feed); };
    Drag(*this, { 500, 700 }, { 300, 700 }, 6, step);
    EXPECT_EQ(m_Nav->STATE(), Page::Lobby);
    // Checked straight after the release with no frames in between, so a strip that first slid
    // away and then sprang back would fail too.
    EXPECT_GE(m_Lobby->GetNode()->LocalPosition().x, 0.f);

    // The button takes another way than the drag: the page must stay the same here as well, and
    // the player is told the condition.
    m_Nav->Button(Page::Room)->OnTouch();
    EXPECT_EQ(m_Nav->STATE(), Page::Lobby);
    game::UIToast* toast = nullptr;
    // Looks through the direct children of the UI root for the first toast that is switched on. A
    // toast object that is present but inactive doesn't count.
    for (size_t i = 0; i < m_UIRoot->ChildCount() && !toast; ++i)
        if (auto* t = m_UIRoot->Child(i)->GetComponent<game::UIToast>(); t && m_UIRoot->Child(i)->ActiveSelf())
            toast = t;
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_LabelText->Text(), "Opens after you clear episode 3.");
}

// ---- badges ---------------------------------------------------------------------------------------

TEST_F(LobbyScreenTest, BadgesFollowProgressOnTheirNotifications)
{
    // Badges are worked out when a notification arrives, not when the record changes. The test
    // changes the record for both badges first and then sends the two notifications one by one, to
    // show that each updates its own badge.
    ASSERT_TRUE(Open());
    auto* mission = m_Nav->Button(Page::Mission);
    auto* gallery = m_Nav->Button(Page::Gallery);
    EXPECT_FALSE(mission->m_RootOfNew->ActiveSelf());
    EXPECT_FALSE(gallery->m_RootOfNew->ActiveSelf());

    Data().UserData()->ILLUST.push_back(30101);
    // A mission end time one second in the past is what makes the mission badge due.
    Data().UserMissionData()->EDDT = kNow - 1000;
    EXPECT_FALSE(gallery->m_RootOfNew->ActiveSelf()) << "nothing polls the record";
    GM().NotifyAll(UILobbyNav::kNOTIFY::UpdateNewIllust);
    EXPECT_TRUE(gallery->m_RootOfNew->ActiveSelf());
    // The mission badge is already due by now, yet the picture notification must leave it alone.
    EXPECT_FALSE(mission->m_RootOfNew->ActiveSelf());
    GM().Notify<UILobbyNav>(UILobbyNav::kNOTIFY::UpdateMissionDT);
    EXPECT_TRUE(mission->m_RootOfNew->ActiveSelf());

    // Going back works the same way: the badge goes out once the notification is sent after the
    // clear.
    Data().UserData()->ILLUST.clear();
    GM().NotifyAll(UILobbyNav::kNOTIFY::UpdateNewIllust);
    EXPECT_FALSE(gallery->m_RootOfNew->ActiveSelf());
    EXPECT_FALSE(m_Nav->Button(Page::Lobby)->m_RootOfNew->ActiveSelf());
}

// ---- the one-time advertisement gems ----------------------------------------------------------------

struct OfferCase {
    const char* Name;
    game::SettingData::kREWARDED_AD Outcome;
    bool Granted;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.Name; }

// Adds nothing to the fixture but the parameter, so these cases run on the shipped tables.
class OfferwallTest : public LobbyScreenTest, public testing::WithParamInterface<OfferCase> { };

TEST_P(OfferwallTest, GrantsOnlyForAWatchedAdvertisementAndOnlyOnce)
{
    const OfferCase& c = GetParam();
    // Fixes how the next advertisement ends, so it has to come before the touch.
    game::PublisherSdk::SetOutcome(c.Outcome);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(m_Lobby->button_offer_wall->ActiveSelf());
    const int32_t before = Data().GetItemQty(200);
    m_Lobby->OnTouchOfferwall();
    EXPECT_EQ(m_Sounds.back(), "PURCHASE");
    // Long enough for the advertisement to run its course in each outcome. The refused cases need
    // the wait as well, or a late grant would go unnoticed.
    Frames(400);
    EXPECT_EQ(Data().GetItemQty(200), before + (c.Granted ? 300 : 0));
    // The stored key is what makes the offer a one-time one. It is written along with the 300 gems
    // and stays absent after a closed or failed advertisement, so the player can try again.
    EXPECT_EQ(game::PreferenceManager::Instance()->HasKey(UILobby::kOFFERWALL_KEY), c.Granted);
    EXPECT_EQ(m_Lobby->button_offer_wall->ActiveSelf(), !c.Granted);
    // Another show of the lobby (after an episode) keeps the button as it is.
    m_Lobby->Hide();
    m_Lobby->Show();
    // Show must come to the same answer as the first opening: hidden once the gems were granted,
    // still offered otherwise.
    EXPECT_EQ(m_Lobby->button_offer_wall->ActiveSelf(), !c.Granted);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OfferwallTest,
    testing::Values(OfferCase { "Watched", game::SettingData::kREWARDED_AD::Watched, true },
        OfferCase { "Closed", game::SettingData::kREWARDED_AD::ClosedEarly, false },
        OfferCase { "Failed", game::SettingData::kREWARDED_AD::FailedToLoad, false }),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the featured character and its bubble ----------------------------------------------------------

TEST_F(LobbyScreenTest, TheBubbleNeverRepeatsTheLineJustShown)
{
    UseScreen(720, 1280);
    ASSERT_TRUE(Open());
    auto* script = m_Lobby->m_LobbyScript.Get();
    // At least three lines, so that a choice is left after ruling out the current one;
    // LobbyLinesTest covers the case of two.
    ASSERT_GE(script->Lines().size(), 3u);
    std::string last = m_Lobby->m_LobbyScript->m_LabelOfBubble->Text();
    EXPECT_FALSE(last.empty());
    // Twenty touches make a repeat hard to miss: if three lines were drawn evenly with no rule
    // against repeats, the chance of seeing none would be (2/3)^20, about 0.0003.
    for (int touch = 0; touch < 20; ++touch) {
        m_Lobby->OnTouchLobbyScript();
        const std::string shown = script->m_LabelOfBubble->Text();
        EXPECT_NE(shown, last) << "touch " << touch;
        last = shown;
    }
    EXPECT_TRUE(m_Lobby->m_CharacterSlot->m_TextureOfBody->GetNode()->ActiveSelf());
    EXPECT_EQ(m_Lobby->m_CharacterSlot->Data().CODE, 2);
}

// Both rows use the same character and face. The second asks for body 9, which has no picture.
const char* kTwoLinesAndABrokenLook = R"([
  { "INDEX": 1, "CHARACTER": { "CODE": 2, "BODY": 0, "FACE": 1 }, "SCRIPT": { "ENGLISH": "First line." } },
  { "INDEX": 2, "CHARACTER": { "CODE": 2, "BODY": 9, "FACE": 1 }, "SCRIPT": { "ENGLISH": "Second line." } }
])";

class LobbyLinesTest : public LobbyScreenTest {
protected:
    std::map<game::kTABLE, std::string> ReplacedTables() const override { return { { game::kTABLE::LOBBY_SCRIPT, kTwoLinesAndABrokenLook } }; }
};

TEST_F(LobbyLinesTest, TwoLinesAlternateAndAMissingPictureHidesOnlyItsPart)
{
    UseScreen(720, 1280);
    ASSERT_TRUE(Open());
    auto* script = m_Lobby->m_LobbyScript.Get();
    auto* character = m_Lobby->m_CharacterSlot.Get();
    std::string previous = script->m_LabelOfBubble->Text();
    // With two lines and no repeats the bubble has to alternate, so six touches show each line
    // three times. The body must therefore come back after having been hidden, not just disappear
    // once.
    for (int touch = 0; touch < 6; ++touch) {
        m_Lobby->OnTouchLobbyScript();
        const std::string shown = script->m_LabelOfBubble->Text();
        EXPECT_NE(shown, previous);
        const bool broken = shown == "Second line.";
        EXPECT_EQ(character->m_TextureOfBody->GetNode()->ActiveSelf(), !broken) << shown;
        EXPECT_TRUE(character->m_TextureOfFace->GetNode()->ActiveSelf());
        previous = shown;
    }
    EXPECT_TRUE(m_Lobby->GetNode()->ActiveSelf());
    // The missing picture is named in the log, so a broken table row can be traced although the
    // lobby stays open.
    EXPECT_TRUE(m_Log.Contains("body_9"));
}

// ---- a headless run from the lobby --------------------------------------------------------------------

TEST_F(LobbyScreenTest, AClearedEpisodeLeavesTheNextDirectionAndItsGemsOnScreen)
{
    // The story manager's part, as it will run: the episode is cleared, then the lobby shows again.
    m_DoorLinks->m_EnterStory = [this](game::LobbyLinks::Callback started) {
        m_Doors.push_back("EnterStory");
        started();
        const game::DirectionData* playing = game::StoryManager::Instance()->GetNextDirectionData();
        ASSERT_NE(playing, nullptr);
        Data().ReqClearStory(*playing, {}, [](game::DataManager::ItemQueue) { });
        GM().Show<UILobby>();
    };
    Data().UserData()->STORY.SCENE_NUMBER = 0;
    Data().UserData()->STORY.ROUND = 1;   // not a new player: the lobby shows first
    ASSERT_TRUE(Open());
    auto* bar = GM().GetObject<game::UITopBar>();
    ASSERT_NE(bar, nullptr);
    const int32_t gems = Data().GetItemQty(200);
    EXPECT_EQ(bar->m_LabelOfCash->Text(), std::to_string(gems));
    const game::DirectionData* first = game::StoryManager::Instance()->GetNextDirectionData();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->TYPE, game::DirectionData::kTYPE::Prologue);

    m_Lobby->OnTouchEnterStory();
    ASSERT_TRUE(Opened("EnterStory"));
    EXPECT_TRUE(m_Lobby->GetNode()->ActiveSelf());
    const game::DirectionData* next = game::StoryManager::Instance()->GetNextDirectionData();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->INDEX, first->INDEX);
    EXPECT_EQ(ActiveStoryButton(), int(game::lobby::StoryButtonFor(next->TYPE)));
    EXPECT_EQ(m_Lobby->m_SpriteOfSceneNumbers[1]->SpriteName(), "imagefont_" + std::to_string(next->SCENE_NUMBER.CURRENT % 10));
    EXPECT_GT(Data().GetItemQty(200), gems);
    EXPECT_EQ(bar->m_LabelOfCash->Text(), std::to_string(Data().GetItemQty(200)));
}

}
