// The lobby's decisions as tables: the story button per kind of next direction, the page a swipe
// leads to, the strip's right limit, a counter's difference, the cool-down's text, the locked number.
#include "screens/LobbyRules.h"
#include <gtest/gtest.h>

namespace {

using game::DirectionData;
using namespace game::lobby;
using T = DirectionData::kTYPE;

TEST(LobbyRules, StoryButtonFollowsTheKindOfTheNextDirection)
{
    struct Case {
        T Type;
        kSTORY_BUTTON Button;
        bool Reward;
    };
    // Several kinds share a button: Gift and Memory use the episode button, and Hidden uses the
    // ending one. The reward is promised for Main alone, so it cannot be derived from the button.
    const Case cases[] = {
        { T::Prologue, kSTORY_BUTTON::Episode, false },
        { T::Main, kSTORY_BUTTON::Episode, true },
        { T::Critical, kSTORY_BUTTON::Critical, false },
        { T::Gift, kSTORY_BUTTON::Episode, false },
        { T::Ending, kSTORY_BUTTON::Ending, false },
        { T::Special, kSTORY_BUTTON::Special, false },
        { T::Memory, kSTORY_BUTTON::Episode, false },
        { T::Hidden, kSTORY_BUTTON::Ending, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.Type));
        EXPECT_EQ(StoryButtonFor(c.Type), c.Button);
        EXPECT_EQ(ShowsMainEpisodeReward(c.Type), c.Reward);
    }
}

TEST(LobbyRules, SwipesMoveOnePageAndStopAtTheEnds)
{
    struct Case {
        kPAGE From;
        float Dx;
        std::optional<kPAGE> To;
    };
    // The pages run Mission, Lobby, Room, Gallery. A positive dx steps towards Mission and a
    // negative one towards Gallery; a step past either end, or a dx of 0, leads nowhere.
    const Case cases[] = {
        { kPAGE::Lobby, 12, kPAGE::Mission },   { kPAGE::Lobby, -12, kPAGE::Room },
        { kPAGE::Room, 12, kPAGE::Lobby },      { kPAGE::Room, -12, kPAGE::Gallery },
        { kPAGE::Gallery, 12, kPAGE::Room },    { kPAGE::Gallery, -12, std::nullopt },
        { kPAGE::Mission, 12, std::nullopt },   { kPAGE::Mission, -12, kPAGE::Lobby },
        { kPAGE::Lobby, 0, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.From)) + " dx " + std::to_string(c.Dx));
        EXPECT_EQ(PageAfterSwipe(c.From, c.Dx), c.To);
    }
}

TEST(LobbyRules, LockedPagesShortenTheStrip)
{
    // The second flag counts only when the first is set: (false, true) still stops at the lobby,
    // while (true, true) reaches the gallery.
    EXPECT_EQ(RightLimitX(false, false), kPOS_X_LOBBY);
    EXPECT_EQ(RightLimitX(false, true), kPOS_X_LOBBY);
    EXPECT_EQ(RightLimitX(true, false), kPOS_X_ROOM);
    EXPECT_EQ(RightLimitX(true, true), kPOS_X_GALLERY);
    // From 720 to -1440 is 2160, three steps of 720 for the four pages.
    EXPECT_EQ(PageX(kPAGE::Mission), 720);
    EXPECT_EQ(PageX(kPAGE::Gallery), -1440);
}

TEST(LobbyRules, CounterDifferenceIsReadFromTheLabel)
{
    struct Case {
        const char* Label;
        int64_t Owned;
        std::optional<int64_t> Difference;
    };
    // The difference is owned minus label, so "-20" with 10 owned gives 10 + 20 = 30. Equal
    // amounts give no value rather than 0, and the whole label must be a number: "12x" is not read
    // as 12.
    const Case cases[] = {
        { "100", 150, 50 },
        { "100", 100, std::nullopt },
        { "150", 100, -50 },
        { "0", 300, 300 },
        { "", 5, std::nullopt },
        { "12x", 5, std::nullopt },
        { "abc", 5, std::nullopt },
        { "-20", 10, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("label \"") + c.Label + "\" owned " + std::to_string(c.Owned));
        EXPECT_EQ(CounterDifference(c.Label, c.Owned), c.Difference);
    }
}

TEST(LobbyRules, CooldownReadsMinutesAndSeconds)
{
    // 3725 is 62 × 60 + 5. Minutes are not carried into hours, so 14400 gives 240:00, and both
    // parts are padded to two digits.
    EXPECT_EQ(CooldownText(3725), "62:05");
    EXPECT_EQ(CooldownText(59), "00:59");
    EXPECT_EQ(CooldownText(0), "00:00");
    EXPECT_EQ(CooldownText(14400), "240:00");
}

TEST(LobbyRules, LockedNumberDropsTheFirstDigit)
{
    // The digit is dropped from the text, not by arithmetic, so 20003 keeps its zeros as 0003. A
    // single digit leaves nothing.
    EXPECT_EQ(LockedIndexText(13), "3");
    EXPECT_EQ(LockedIndexText(20003), "0003");
    EXPECT_EQ(LockedIndexText(0), "");
}

}
