// Which direction the player plays next, and which ending each slot of the ending screen offers, on
// one small episode table and records set up per case.
#include "../data/DataFixture.h"
#include "data/DataManager.h"
#include "data/ServerTableManager.h"
#include "data/StoryRules.h"
#include "data/TableManager.h"
#include "story/StoryManager.h"
#include <gtest/gtest.h>

namespace {

using game::StoryManager;
using Slot = StoryManager::kENDING_SLOT;

// Twelve rows, grouped by SCENE_NUMBER.CURRENT so that each scene poses one problem. Scene 1 puts
// a gift row before an unconditional row and a row with two conditions; scene 2 has two rows with
// one condition each, where file order breaks the tie; scene 3 holds the endings; scene 9 has
// nothing but a gift. The cases below name rows by INDEX, so moving a row or changing a NEED_QTY
// changes their answers.
const char* kEpisodes = R"([
  { "INDEX": 1001, "DIRECTION_FILE": "Prologue", "SCENE_NUMBER": { "CURRENT": 0, "NEXT": 1 }, "TYPE": 0 },
  { "INDEX": 1002, "DIRECTION_FILE": "Early", "SCENE_NUMBER": { "CURRENT": 0, "NEXT": 1 }, "TYPE": 1,
    "IF": [ { "NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 0 } ] },
  { "INDEX": 2000, "DIRECTION_FILE": "Gift", "SCENE_NUMBER": { "CURRENT": 1, "NEXT": 2 }, "TYPE": 3, "PAY": { "NEED_INDEX": 210, "NEED_QTY": 1 } },
  { "INDEX": 2001, "DIRECTION_FILE": "Plain", "SCENE_NUMBER": { "CURRENT": 1, "NEXT": 2 }, "TYPE": 1 },
  { "INDEX": 2002, "DIRECTION_FILE": "Both", "SCENE_NUMBER": { "CURRENT": 1, "NEXT": 2 }, "TYPE": 2,
    "IF": [ { "NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 10 }, { "NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 10 } ] },
  { "INDEX": 3001, "DIRECTION_FILE": "Char2", "SCENE_NUMBER": { "CURRENT": 2, "NEXT": 3 }, "TYPE": 1,
    "IF": [ { "NEED_TYPE": 1, "NEED_INDEX": 2, "NEED_QTY": 5 } ] },
  { "INDEX": 3002, "DIRECTION_FILE": "Char3", "SCENE_NUMBER": { "CURRENT": 2, "NEXT": 3 }, "TYPE": 1,
    "IF": [ { "NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 5 } ] },
  { "INDEX": 4001, "DIRECTION_FILE": "Normal", "SCENE_NUMBER": { "CURRENT": 3, "NEXT": 0 }, "TYPE": 4 },
  { "INDEX": 4002, "DIRECTION_FILE": "End3", "SCENE_NUMBER": { "CURRENT": 3, "NEXT": 0 }, "TYPE": 4,
    "IF": [ { "NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 20 }, { "NEED_TYPE": 3, "NEED_INDEX": 2001 } ] },
  { "INDEX": 4003, "DIRECTION_FILE": "Solo3", "SCENE_NUMBER": { "CURRENT": 3, "NEXT": 0 }, "TYPE": 4,
    "IF": [ { "NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 20 } ] },
  { "INDEX": 4004, "DIRECTION_FILE": "Hidden", "SCENE_NUMBER": { "CURRENT": 3, "NEXT": 0 }, "TYPE": 7,
    "IF": [ { "NEED_TYPE": 5, "NEED_INDEX": 0, "NEED_QTY": 2 } ] },
  { "INDEX": 9001, "DIRECTION_FILE": "GiftOnly", "SCENE_NUMBER": { "CURRENT": 9, "NEXT": 1 }, "TYPE": 3, "PAY": { "NEED_INDEX": 211, "NEED_QTY": 1 } }
])";

// One question put to the story manager, with the record it is asked about. Scene, Favor and
// Cleared are read only when SignedIn is set; trailing members a case leaves out are false or 0.
struct ChoiceCase {
    const char* Name;
    bool SignedIn;
    int32_t Scene;
    std::vector<game::IndexQtyData> Favor;
    std::vector<int32_t> Cleared; // in play-through 0
    /// The question: the next direction, or an ending slot (then Open says whether it may be entered).
    std::optional<Slot> EndingSlot;
    // INDEX of the row looked for. For an ending slot it is given even when the slot is closed,
    // since the row is still reported.
    int32_t Expected; // 0 = none
    bool Open;
    // Needs a nonzero Expected, because the answer is dereferenced to clear it.
    bool ClearExpectedFirst; // clear the answer through the rules, then ask for the next direction again
    int32_t ExpectedAfter;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }

class DirectionChoiceTest : public datatest::DataTest, public testing::WithParamInterface<ChoiceCase> {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Both managers get the same rows: the clear below works on the server tables, and its
        // answer has to match the row picked before it.
        game::TableManager::Instance()->LoadDefaultBundles(datatest::FixtureTables({ { game::kTABLE::DIRECTION_SEQ, kEpisodes } }));
        game::ServerTableManager::Instance()->LoadServerTables(datatest::FixtureTables({ { game::kTABLE::DIRECTION_SEQ, kEpisodes } }));
    }
};

TEST_P(DirectionChoiceTest, PicksTheDirection)
{
    const ChoiceCase& c = GetParam();
    // A row lost in parsing would otherwise show up as a puzzling wrong pick.
    ASSERT_EQ(game::TableManager::Instance()->GetDirectionData().size(), 12u);
    // Without sign-in no record is set up here, which is the state a new player asks from.
    if (c.SignedIn) {
        Data().SetServerData();
        Data().SetUserDataLocal();
        game::UserData& user = *Data().UserData();
        user.STORY.SCENE_NUMBER = c.Scene;
        user.STORY.FAVOR = c.Favor;
        for (int32_t index : c.Cleared)
            user.STORY.CLEAR.push_back({ index, 0, 1, {} });
    }
    StoryManager& story = *StoryManager::Instance();
    const game::DirectionData* answer = nullptr;
    if (c.EndingSlot) {
        // The call answers twice: the return value says whether the slot may be entered, and
        // `answer` receives its row. With favour 19 of the 20 needed, Char3 returns false yet
        // still yields 4003.
        EXPECT_EQ(story.TryGetEndingCondition(*c.EndingSlot, answer), c.Open);
    } else {
        answer = story.GetNextDirectionData();
    }
    // A null answer counts as 0. This has to be an ASSERT, as the clear below dereferences the
    // pointer.
    ASSERT_EQ(answer ? answer->INDEX : 0, c.Expected);
    if (c.ClearExpectedFirst) {
        // Clearing 4001, whose NEXT is 0, starts the story over: the favour { 2, 1 } is emptied,
        // ROUND becomes 1 and the next pick is 1001 again.
        ASSERT_TRUE(game::rules::ClearStory(*Data().UserData(), game::ServerTableManager::Instance()->Tables(), 5, *answer, {}));
        const game::DirectionData* next = story.GetNextDirectionData();
        EXPECT_EQ(next ? next->INDEX : 0, c.ExpectedAfter);
        EXPECT_EQ(Data().UserData()->STORY.ROUND, 1);
        EXPECT_TRUE(Data().UserData()->STORY.FAVOR.empty());
    }
}

using F = std::vector<game::IndexQtyData>;
// At scene 1, favour 10 for index 2 alone fails the second condition of 2002, so 2001 is picked;
// with 10 for index 3 as well, 2002 wins with two conditions against none, although it comes
// later. For Char3, 4002 asks the same favour as 4003 plus a cleared story, and the row with the
// favour alone is taken.
INSTANTIATE_TEST_SUITE_P(Cases, DirectionChoiceTest,
    testing::Values(ChoiceCase { "NewPlayerGetsThePrologue", false, 0, {}, {}, {}, 1001 },
        ChoiceCase { "SceneZeroIsThePrologueWhateverElseHolds", true, 0, F { { 2, 50 } }, {}, {}, 1001 },
        ChoiceCase { "GiftRowAndFailedConditionsAreSkipped", true, 1, F { { 2, 10 } }, {}, {}, 2001 },
        ChoiceCase { "BothFavourConditionsHoldSoTheSpecificRowWins", true, 1, F { { 2, 10 }, { 3, 10 } }, {}, {}, 2002 },
        ChoiceCase { "EquallySpecificRowsTheEarlierWins", true, 2, F { { 2, 5 }, { 3, 5 } }, {}, {}, 3001 },
        ChoiceCase { "OnlyTheSecondOfEquallySpecificHolds", true, 2, F { { 3, 5 } }, {}, {}, 3002 },
        ChoiceCase { "NoRowPlayableAtTheScene", true, 2, {}, {}, {}, 0 },
        ChoiceCase { "OnlyAGiftRowAtTheScene", true, 9, {}, {}, {}, 0 },
        ChoiceCase { "ClearedEndingStartsANewPlayThrough", true, 3, F { { 2, 1 } }, {}, {}, 4001, false, true, 1001 },
        ChoiceCase { "NormalSlotIsTheEndingWithoutConditions", true, 3, {}, {}, Slot::Normal, 4001, true },
        ChoiceCase { "CharacterSlotTakesTheSingleFavourRow", true, 3, F { { 3, 20 } }, {}, Slot::Char3, 4003, true },
        ChoiceCase { "CharacterSlotClosedBelowTheFavour", true, 3, F { { 3, 19 } }, {}, Slot::Char3, 4003, false },
        ChoiceCase { "SlotWithoutARow", true, 3, {}, {}, Slot::Char4, 0, false }),
    [](const auto& info) { return std::string(info.param.Name); });

// Shares the fixture for its tables only. It has no parameter, so GetParam must not be called
// here, and it signs in by itself.
TEST_F(DirectionChoiceTest, ConditionTestsOfOneKind)
{
    Data().SetServerData();
    Data().SetUserDataLocal();
    StoryManager& story = *StoryManager::Instance();
    const game::DirectionData* plain = story.GetDirectionData(2001);
    const game::DirectionData* hidden = story.GetDirectionData(4004);
    ASSERT_TRUE(plain && hidden);
    // Row 2001 has no IF list: with nothing to fail the whole test holds, but asking for one kind
    // of condition finds none and gives false.
    EXPECT_TRUE(plain->IsCondition());
    EXPECT_FALSE(plain->IsCondition(game::IfData::kTYPE::Story, 12, 0));
    // The hidden ending opens after two endings cleared in any play-through; the first row never counts.
    auto& clears = Data().UserData()->STORY.CLEAR;
    // `clears` refers to the record's own list, so the checks see each change at once. Here only
    // 4001 counts, one of the two needed; adding 4003 from play-through 3 makes two.
    clears = { { 1001, 0, 1, {} }, { 4001, 0, 1, {} } };
    EXPECT_FALSE(Data().IsEndingCondition(hidden));
    clears.push_back({ 4003, 3, 1, {} });
    EXPECT_TRUE(Data().IsEndingCondition(hidden));
    EXPECT_EQ(story.GetWhoIsEndingData(4001), 1);
    EXPECT_EQ(story.GetWhoIsEndingData(4004), 6);
    // The result matches the NEED_INDEX of the row's favour condition, even with a second
    // condition of another kind beside it.
    EXPECT_EQ(story.GetWhoIsEndingData(4002), 3);
    // Gifts are found by PAY.NEED_INDEX, whatever scene the record is at: 211 leads to the row of
    // scene 9, and no row asks for 212.
    ASSERT_NE(story.GetGiftDirectionData(211), nullptr);
    EXPECT_EQ(story.GetGiftDirectionData(211)->INDEX, 9001);
    EXPECT_EQ(story.GetGiftDirectionData(212), nullptr);
    // Rows 4001, 4002 and 4003; the hidden ending has a TYPE of its own and is not among them.
    EXPECT_EQ(story.GetDirectionDatas(game::DirectionData::kTYPE::Ending, false).size(), 3u);
}

}
