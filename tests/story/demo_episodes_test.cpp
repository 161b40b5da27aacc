// Every episode of the demo content played to its end as a reader plays it: entered through the story
// manager the way its type is entered, in bundle mode with the packed bundles, on the game's screens,
// every step tapped and every answer tapped by its node path through an input script. A row per
// episode and path of answers; together the rows tap every answer of the content's choice table (a
// check reads the table, so an answer added without a row fails). Along the way: a paid answer takes
// its gems once and is saved, an advertised answer is tried in each of the three outcomes with the
// music playing again after each, and a timed choice left alone takes its own answer.
#include "tests/story/DemoEpisodeFixture.h"
#include "screens/UIEndingIllust.h"
#include "services/UIAdStandIn.h"
#include "story/UIStoryLogo.h"
#include <algorithm>
#include <set>

namespace {

using demotest::DemoEpisodeTest;
using demotest::EpisodeRow;
using kREWARDED_AD = game::SettingData::kREWARDED_AD;

/// How the reader answers one choice.
struct Pick {
    int32_t Answer { 0 };
    /// For an advertised answer: the outcome of each touch in turn; only the last one is watched.
    std::vector<kREWARDED_AD> Adverts;
    /// Left alone until its time runs out; Answer is the one the time-out takes.
    bool TimeOut { false };
    /// For an advertised answer: whether the scene plays music when the choice opens.
    bool Music { false };
};
Pick Tap(int32_t answer) { return { answer }; }
Pick Advert(int32_t answer, bool music)
{
    return { answer, { kREWARDED_AD::ClosedEarly, kREWARDED_AD::FailedToLoad, kREWARDED_AD::Watched }, false, music };
}
Pick LetRunOut(int32_t answer) { return { answer, {}, true }; }

struct EpisodeRun {
    const char* Name;
    const char* File;
    /// The answers in the order the episode asks its choices.
    std::vector<Pick> Picks;
};
void PrintTo(const EpisodeRun& run, std::ostream* os) { *os << run.Name; }

const EpisodeRun kRuns[] = {
    { "Pro01FavourOfJiho", "EP_PRO_01", { Tap(100101) } },
    { "Pro01JihoAndDasom", "EP_PRO_01", { Tap(100102) } },
    { "Pro01Advertised", "EP_PRO_01", { Advert(100103, true) } },
    { "Pro02LampAndIan", "EP_PRO_02", { Tap(100201), Tap(100301) } },
    { "Pro02PaidRooftop", "EP_PRO_02", { Tap(100202), Tap(100302) } },
    { "Pro02FreeJiho", "EP_PRO_02", { Tap(100201), Tap(100303) } },
    { "Pro03DasomThenJiho", "EP_PRO_03", { Tap(100401), Tap(100501) } },
    { "Pro03ReiThenIan", "EP_PRO_03", { Tap(100402), Tap(100502) } },
    { "Pro03TimedChoiceRunsOut", "EP_PRO_03", { LetRunOut(100401), Tap(100501) } },
    { "Jiho01First", "EP_JIHO_01", { Tap(20011), Tap(20021) } },
    { "Jiho01SecondPaid", "EP_JIHO_01", { Tap(20012), Tap(20022) } },
    { "Jiho01Third", "EP_JIHO_01", { Tap(20013), Tap(20021) } },
    { "Jiho02First", "EP_JIHO_02", { Tap(20031), Tap(20041) } },
    { "Jiho02Second", "EP_JIHO_02", { Tap(20032), Tap(20042) } },
    { "Jiho02Third", "EP_JIHO_02", { Tap(20033), Tap(20043) } },
    { "JihoEndFirst", "EP_JIHO_END", { Tap(20051) } },
    { "JihoEndSecond", "EP_JIHO_END", { Tap(20052) } },
    { "JihoEndPaid", "EP_JIHO_END", { Tap(20053) } },
    { "GiftJihoFirst", "EP_GIFT_JIHO", { Tap(20061) } },
    { "GiftJihoSecond", "EP_GIFT_JIHO", { Tap(20062) } },
    { "GiftJihoThird", "EP_GIFT_JIHO", { Tap(20063) } },
    { "Ian01First", "EP_IAN_01", { Tap(30011), Tap(30021), Tap(30031) } },
    { "Ian01Second", "EP_IAN_01", { Tap(30012), Tap(30022), Tap(30032) } },
    { "Ian01Advertised", "EP_IAN_01", { Tap(30011), Advert(30023, false), Tap(30031) } },
    { "Ian02First", "EP_IAN_02", { Tap(30041), Tap(30051), Tap(30061) } },
    { "Ian02Second", "EP_IAN_02", { Tap(30042), Tap(30052), Tap(30062) } },
    { "Ian02LetHimGoEndsAtTheFailure", "EP_IAN_02", { Tap(30043) } },
    { "IanEndFirst", "EP_IAN_END", { Tap(30071), Tap(30081) } },
    { "IanEndSecond", "EP_IAN_END", { Tap(30072), Tap(30082) } },
    { "SpecialIanFirst", "EP_SPECIAL_IAN", { Tap(30091), Tap(30101) } },
    { "SpecialIanSecond", "EP_SPECIAL_IAN", { Tap(30092), Tap(30102) } },
};

/// At most this many touches and waits per episode: an episode that never ends fails instead of hanging.
constexpr int kMAX_ACTIONS = 600;

class DemoEpisodes : public demotest::DemoEpisodeTest, public testing::WithParamInterface<EpisodeRun> {
protected:
    /// Answers the open choice with the next pick of the run, checking what it cost and where it led.
    void Answer(game::UISelect& select, size_t& next)
    {
        const EpisodeRun& run = GetParam();
        const int32_t group = CurrentGroup();
        ASSERT_LT(next, run.Picks.size()) << "a choice of group " << group << " that the row does not answer";
        const Pick pick = run.Picks[next++];
        const game::VNSelectData* row = game::ServerTableManager::Instance()->GetSelectData(pick.Answer);
        ASSERT_TRUE(row) << pick.Answer;
        ASSERT_EQ(row->GROUP_CODE, group) << "answer " << pick.Answer << " belongs to another choice";
        SCOPED_TRACE("answer " + std::to_string(pick.Answer));
        if (pick.TimeOut) {
            for (int i = 0; i < 400 && OpenChoice(); ++i)
                Frames(1);
            ASSERT_FALSE(OpenChoice()) << "the timed choice never ran out";
        } else {
            // The answer's node, named by its place among the offered answers.
            int place = 0;
            for (const auto& offered : select.Slots()) {
                ++place;
                if (offered->GetData().SELECT_INDEX == pick.Answer)
                    break;
            }
            engine::Node* node = select.GetNode()->Find(std::string(game::UISelect::kANSWER_NODE_NAME) + std::to_string(place));
            ASSERT_TRUE(node) << "answer " << pick.Answer << " is not offered";
            ASSERT_EQ(node->GetComponent<game::UISelectSlot>()->GetData().SELECT_INDEX, pick.Answer);
            const int32_t gems = Gems();
            const bool paid = row->PAY.NEED_INDEX == game::Constants::kITEM_CASH && !Data().IsPurchaseSelect(pick.Answer);
            if (pick.Adverts.empty()) {
                TapNode(*node);
            } else {
                // Music the scene plays is paused while a video plays and comes back whatever it did.
                const bool music = MusicPlaying();
                EXPECT_EQ(music, pick.Music) << "the scene's music when the choice opens";
                for (kREWARDED_AD outcome : pick.Adverts) {
                    Data().SettingData().REWARDED_AD = outcome;
                    TapNode(*node);
                    EXPECT_EQ(GM().HasKey<game::UIAdStandIn>(), outcome != kREWARDED_AD::FailedToLoad) << "the stand-in shows a video that loads";
                    if (GM().HasKey<game::UIAdStandIn>())
                        EXPECT_FALSE(MusicPlaying());
                    for (int i = 0; i < 200 && GM().HasKey<game::UIAdStandIn>(); ++i)
                        Frames(1);
                    Frames(1);
                    EXPECT_EQ(MusicPlaying(), music) << "the music after " << engine::EnumName(outcome);
                    if (outcome != kREWARDED_AD::Watched)
                        ASSERT_TRUE(OpenChoice()) << "a " << engine::EnumName(outcome) << " advertisement opens nothing";
                }
            }
            Frames(2);
            EXPECT_EQ(Gems(), gems - (paid ? row->PAY.NEED_QTY : 0)) << "a price is taken once, a free answer costs nothing";
            if (paid) {
                EXPECT_TRUE(Data().IsPurchaseSelect(pick.Answer));
                EXPECT_EQ(datatest::StoredRecord()->ITEM.front().QTY, Gems()) << "the purchase is saved";
            }
        }
        ASSERT_FALSE(GetSelectIndexs().empty());
        EXPECT_EQ(GetSelectIndexs().back(), pick.Answer);
        m_Taken.push_back(pick.Answer);
    }
    const std::vector<int32_t>& GetSelectIndexs() { return Story().GetSelectIndexs(); }

    std::vector<int32_t> m_Taken;
};

TEST_P(DemoEpisodes, PlayedToItsEnd)
{
    const EpisodeRun& run = GetParam();
    const game::DirectionData* episode = EpisodeRow(run.File);
    ASSERT_TRUE(episode) << run.File;
    SetUpReader(*episode);
    Enter(*episode);
    ASSERT_EQ(Story().GetCurrentDirectionData(), episode) << "the episode did not start";

    const bool ending = episode->TYPE == game::DirectionData::kTYPE::Ending;
    auto ended = [&] { return ending ? GM().HasKey<game::UIEndingIllust>() : m_Lobbies > 0; };
    size_t next = 0;
    for (int action = 0; action < kMAX_ACTIONS && !ended() && !HasFatalFailure(); ++action) {
        if (GM().HasKey<game::UIAdStandIn>())
            Frames(1);
        else if (game::UISelect* select = OpenChoice())
            Answer(*select, next);
        else
            TapScreen();
    }
    ASSERT_TRUE(ended()) << "the episode never ended; at step " << Story().GetCurrentIndex();
    EXPECT_EQ(next, run.Picks.size()) << "answers of the row that no choice asked for";

    // Each answer's branch was played and no other answer's.
    const std::vector<int> read = StepsRead();
    auto wasRead = [&](int step) { return std::find(read.begin(), read.end(), step) != read.end(); };
    for (int32_t taken : m_Taken) {
        const game::VNSelectData* row = game::ServerTableManager::Instance()->GetSelectData(taken);
        for (const auto& other : game::ServerTableManager::Instance()->Tables().Selects)
            if (other.GROUP_CODE == row->GROUP_CODE)
                EXPECT_EQ(wasRead(other.BUTTON_INDEX + 1), other.SELECT_INDEX == taken) << "the branch of answer " << other.SELECT_INDEX;
    }
    const game::VNStoryData* last = Story().GetCurrentStoryDataAt(read.back());
    ASSERT_TRUE(last);
    EXPECT_TRUE(read.back() == int(Story().CurrentStoryData()->size()) || last->ESCAPE == game::VNStoryData::kESCAPE::Failure)
        << "played to its last step or to a step that ends it, not to step " << read.back();

    // The clear is saved once, with the answers taken.
    auto stored = datatest::StoredRecord();
    ASSERT_TRUE(stored);
    const auto clears = std::count_if(stored->STORY.CLEAR.begin(), stored->STORY.CLEAR.end(), [&](const auto& c) { return c.INDEX == episode->INDEX; });
    EXPECT_EQ(clears, 1);
    for (const auto& clear : stored->STORY.CLEAR)
        if (clear.INDEX == episode->INDEX)
            EXPECT_EQ(clear.SELECT, m_Taken);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoEpisodes, testing::ValuesIn(kRuns), [](const auto& info) { return std::string(info.param.Name); });

/// The option bar's skip and auto buttons on a demo episode, tapped by their node paths: skip stops at
/// each choice, auto-play runs from the last choice to the last step and the episode ends.
TEST_F(DemoEpisodeTest, SkipStopsAtEachChoiceAndAutoPlayRunsToTheEnd)
{
    const game::DirectionData* episode = EpisodeRow("EP_PRO_02");
    ASSERT_TRUE(episode);
    SetUpReader(*episode);
    Data().UserData()->STORY.ROUND = 1;   // the skip button comes with the second play-through
    Enter(*episode);
    for (int i = 0; i < 200 && (GM().HasKey<game::UIStoryLogo>() || !Story().IsPlay()); ++i)
        Frames(1);
    for (int choiceStep : { 10, 25 }) {
        Input("tap @UI Root/UIStoryOption/Bar/Skip");
        // The choice's line types to its end, then the answers show.
        for (int i = 0; i < 120 && !OpenChoice(); ++i)
            Frames(1);
        EXPECT_EQ(Story().GetCurrentIndex(), choiceStep);
        ASSERT_TRUE(OpenChoice()) << "skipping stops at the choice of step " << choiceStep;
        Input("tap @UI Root/UISelect/Answer1");
        Frames(2);
        EXPECT_FALSE(OpenChoice());
    }
    EXPECT_EQ(Story().GetSelectIndexs(), (std::vector<int32_t> { 100201, 100301 }));
    Input("tap @UI Root/UIStoryOption/Bar/Auto");
    for (int i = 0; i < 2000 && Story().Auto() != game::kAUTO::None && m_Lobbies == 0; ++i)
        Frames(1);
    EXPECT_EQ(StepsRead().back(), int(Story().CurrentStoryData()->size())) << "auto-play reads on to the last step";
    if (m_Lobbies == 0)
        TapScreen();
    for (int i = 0; i < 60 && m_Lobbies == 0; ++i)
        Frames(1);
    EXPECT_EQ(m_Lobbies, 1) << "the episode ends after its last step";
    EXPECT_TRUE(Data().IsClearStory(episode->INDEX));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

/// Auto-play through the first prologue, switched on at its first step by the option bar's button:
/// it reads on past the prologue's escape at step 11 (passed over in the bundle content), waits at
/// the choice until it is answered, and stops by itself at the last step; the auto mark is lit in
/// exactly the frames in which auto-play is on.
TEST_F(DemoEpisodeTest, AutoPlayReadsThePrologueToItsEndWithItsMarkShowingItsState)
{
    const game::DirectionData* episode = EpisodeRow("EP_PRO_01");
    ASSERT_TRUE(episode);
    SetUpReader(*episode);
    Enter(*episode);
    for (int i = 0; i < 200 && (GM().HasKey<game::UIStoryLogo>() || !Story().IsPlay()); ++i)
        Frames(1);
    auto* option = GM().GetObject<game::UIStoryOption>();
    ASSERT_TRUE(option && option->m_RootOfAutoMark);
    Input("tap @UI Root/UIStoryOption/Bar/Auto");
    ASSERT_NE(Story().Auto(), game::kAUTO::None);
    int answered = 0;
    for (int i = 0; i < 4000 && Story().Auto() != game::kAUTO::None; ++i) {
        if (OpenChoice()) {
            Input("tap @UI Root/UISelect/Answer1");
            ++answered;
        }
        Frames(1);
        ASSERT_EQ(option->m_RootOfAutoMark->ActiveSelf(), Story().Auto() != game::kAUTO::None) << "step " << Story().GetCurrentIndex();
    }
    EXPECT_EQ(Story().Auto(), game::kAUTO::None) << "auto-play stops by itself, at step " << Story().GetCurrentIndex();
    EXPECT_EQ(answered, 1);
    const std::vector<int> read = StepsRead();
    const bool pastTheEscape = std::find(read.begin(), read.end(), 12) != read.end();
    EXPECT_TRUE(pastTheEscape) << "auto-play goes on after the escape of step 11";
    EXPECT_EQ(read.back(), int(Story().CurrentStoryData()->size())) << "auto-play reads on to the last step";
    EXPECT_EQ(m_Lobbies, 0) << "auto-play does not end the episode by itself";
    TapScreen();
    for (int i = 0; i < 60 && m_Lobbies == 0; ++i)
        Frames(1);
    EXPECT_EQ(m_Lobbies, 1) << "the tap after the last step ends the episode";
    EXPECT_TRUE(Data().IsClearStory(episode->INDEX));
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

/// The rows above against the content: every episode of the episode table has a row, and every answer
/// of the choice table is tapped in some row.
TEST(DemoEpisodeRows, TapEveryAnswerOfTheContent)
{
    auto tables = [](std::string_view name) {
        auto text = demotest::ReadPackedBundle("scripts", "Assets/Editor Default Resources/BundleResources/Scripts/" + std::string(name) + ".json");
        EXPECT_TRUE(text) << name;
        return engine::ParseJson(text.value_or("[]"));
    };
    std::set<std::string> files;
    std::set<int32_t> tapped;
    for (const EpisodeRun& run : kRuns) {
        files.insert(run.File);
        for (const Pick& pick : run.Picks)
            if (!pick.TimeOut)
                tapped.insert(pick.Answer);
    }
    auto episodes = tables("DIRECTION_SEQ");
    ASSERT_TRUE(episodes && episodes->is_array());
    for (const auto& row : *episodes)
        EXPECT_TRUE(files.contains(row["DIRECTION_FILE"].get<std::string>())) << row["DIRECTION_FILE"] << " has no row";
    auto answers = tables("SELECT");
    ASSERT_TRUE(answers && answers->is_array());
    for (const auto& row : *answers)
        EXPECT_TRUE(tapped.contains(row["SELECT_INDEX"].get<int32_t>())) << "answer " << row["SELECT_INDEX"] << " is never tapped";
}

}
