// The game's choice screen through the real script player and story manager: free, favour, paid and
// advertised answers with what they cost and save, a shortage opening the shop, the music paused for an
// advertisement coming back whatever it did, the countdown of a timed choice answering by itself and
// standing still while hints are bought, the hint, answers pushed apart by long texts, an answer
// pointing at a missing step left out, and screenshots of a paid choice and of the favour gauge.
#include "tests/story/ChoiceTestSupport.h"
#include "app/ScreenAnswers.h"
#include "shell/Installed.h"
#include "shell/UIToast.h"
#include "support/ShownToasts.h"
#include "story/UIFavorEffect.h"
#include "story/UISelectTimer.h"
#include "tests/story_engine/illust_screenshot.h"
#include "story/UIShop.h"
#include <SDL.h>
#include "StoryTestLinks.h"

using namespace choicetest;
using game::SettingData;
using kSLOT_TYPE = game::UISelectSlot::kSLOT_TYPE;

QUILL_REGISTER_COMPONENT(LineSelectSlot)

namespace {

// Builds one step as JSON; Step(3, "tea", "", 1) gives
// {"INDEX":3,"SCRIPT":{"ENGLISH":"tea","SELECT_TYPE":1}}. `extra` is placed right after the SCRIPT
// object, so it must bring its own leading comma, as Choice does. `text` goes in unescaped and
// must hold no quotes or backslashes. `branch` numbers the answer a step belongs to, with 0 for
// the common steps.
std::string Step(int index, const std::string& text, const std::string& extra = "", int branch = 0)
{
    return R"({"INDEX":)" + std::to_string(index) + R"(,"SCRIPT":{"ENGLISH":")" + text + R"(","SELECT_TYPE":)" + std::to_string(branch)
        + "}" + extra + "}";
}
// Meant for the `extra` of Step, hence the leading comma. A limit of 0 is used for the choices
// without a countdown; 3 is written as 3.000000, which is still a valid JSON number.
std::string Choice(int group, float timeLimit = 0)
{
    return R"(,"SELECT":{"GROUP_CODE":)" + std::to_string(group) + R"(,"TIME_LIMIT":)" + std::to_string(timeLimit) + "}";
}

/// Step 2: a free choice (tea; a favour answer for character 2; an answer whose steps are missing).
/// Step 8: a paid answer (30 gems), an advertised answer that also carries a reward, a free answer.
/// Step 16: a timed choice of three favour answers giving 5, 2 and 2.
const std::string kEpisode = "[" + Step(1, "hello") + "," + Step(2, "choose", Choice(10)) + ","
    + Step(3, "tea", "", 1) + "," + Step(4, "tea branch", "", 1) + "," + Step(5, "smile at Jiho", "", 2) + ","
    + Step(6, "favour branch", "", 2) + "," + Step(7, "common") + "," + Step(8, "pay or watch", Choice(20)) + ","
    + Step(9, "the rooftop date", "", 1) + "," + Step(10, "paid branch", "", 1) + "," + Step(11, "watch and see", "", 2) + ","
    + Step(12, "ad branch", "", 2) + "," + Step(13, "go home", "", 3) + "," + Step(14, "free branch", "", 3) + ","
    + Step(15, "after") + "," + Step(16, "quick!", Choice(30, 3)) + "," + Step(17, "left", "", 1) + ","
    + Step(18, "left branch", "", 1) + "," + Step(19, "middle", "", 2) + "," + Step(20, "middle branch", "", 2) + ","
    + Step(21, "right", "", 3) + "," + Step(22, "right branch", "", 3) + "," + Step(23, "the end") + "]";
// BUTTON_INDEX names the step whose text labels the answer, and the steps sharing that step's
// SELECT_TYPE form its branch: answer 101 points at step 3 (branch 1), so choosing it plays step
// 4, "tea branch". Answer 109 points at step 40, past the last step, 23. In the favour rewards
// ITEM_CODE is the character, so answer 102 gives character 2 four points.
const std::string kTable = R"([
  {"GROUP_CODE":10,"SELECT_INDEX":101,"BUTTON_INDEX":3},
  {"GROUP_CODE":10,"SELECT_INDEX":102,"BUTTON_INDEX":5,"REWARD":[{"TYPE":1,"ITEM_CODE":2,"QTY":4}]},
  {"GROUP_CODE":10,"SELECT_INDEX":109,"BUTTON_INDEX":40},
  {"GROUP_CODE":20,"SELECT_INDEX":201,"BUTTON_INDEX":9,"PAY":{"NEED_INDEX":200,"NEED_QTY":30}},
  {"GROUP_CODE":20,"SELECT_INDEX":202,"BUTTON_INDEX":11,"AD":true,"REWARD":[{"TYPE":1,"ITEM_CODE":3,"QTY":6}]},
  {"GROUP_CODE":20,"SELECT_INDEX":203,"BUTTON_INDEX":13},
  {"GROUP_CODE":30,"SELECT_INDEX":301,"BUTTON_INDEX":17,"REWARD":[{"TYPE":1,"ITEM_CODE":2,"QTY":5}]},
  {"GROUP_CODE":30,"SELECT_INDEX":302,"BUTTON_INDEX":19,"REWARD":[{"TYPE":1,"ITEM_CODE":3,"QTY":2}]},
  {"GROUP_CODE":30,"SELECT_INDEX":303,"BUTTON_INDEX":21,"REWARD":[{"TYPE":1,"ITEM_CODE":4,"QTY":2}]}
])";

class ChoiceScreensTest : public ChoiceTest {
protected:
    // Tests that loop over cases call this again for each one, so a case starts from the gems and
    // hints it names and not from what the last one left.
    void Start(int32_t gems, int32_t hints = 0)
    {
        SignIn(kTable, gems, hints);
        Load(kEpisode, kTable);
    }
    /// The temporary favour of `character` in the saved record.
    int32_t SavedTempFavor(int32_t character)
    {
        auto saved = Saved();
        // -1 stands for "no saved record" and 0 for "saved, but no entry for this character". A
        // test that expects 0 thus also proves that a record was written.
        if (!saved)
            return -1;
        for (const auto& f : saved->STORY.TEMP_FAVOR)
            if (f.INDEX == character)
                return f.QTY;
        return 0;
    }
    bool ChoiceOpen() const { return m_Select->GetNode()->ActiveSelf(); }
    /// Where a node is in the layout (origin at the centre, y up): its local positions up to the UI root.
    engine::Vec3 LayoutPosition(const engine::Node* node) const
    {
        engine::Vec3 p {};
        // Adds up plain offsets, so the result holds as long as no ancestor is scaled or rotated.
        // The walk stops before m_UIRoot, whose own position is not included.
        for (; node && node != m_UIRoot; node = node->Parent())
            p = p + node->LocalPosition();
        return p;
    }
    engine::Vec2 ScreenPoint(const engine::Node* node) const
    {
        engine::Vec3 p = LayoutPosition(node);
        // (360, 640) is the screen point of the layout's centre, and y is turned round because it
        // grows downwards on the screen: a layout position of (100, 200) becomes (460, 440).
        return { 360 + p.x, 640 - p.y };
    }
};

}

TEST_F(ChoiceScreensTest, FreeAnswersGoOnTheirBranchAndAnAnswerWithoutStepsIsLeftOut)
{
    struct Case {
        int32_t Answer;
        const char* Branch;
        int32_t TempFavorOfJiho;
        bool FavorEffect;
    };
    for (Case c : { Case { 101, "tea branch", 0, false }, Case { 102, "favour branch", 4, true } }) {
        SCOPED_TRACE(c.Branch);
        Start(0);
        m_Log.Clear();
        PlayFrom(2);
        ASSERT_EQ(Story().State(), game::StoryManager::kSTATE::Select);
        // The table lists 109 third in this group, but it is dropped while the choice is being
        // built; the two usable answers keep their order.
        EXPECT_EQ(Offered(), (std::vector<int32_t> { 101, 102 }));
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "answer 109 of choice group 10 points at step 40"));
        EXPECT_FALSE(m_Select->IsEnableDirection()) << "the choice waits for the player, not an effect";
        // Emptied just before the answer so that Lines() holds what the answer caused. The
        // expected list has a single line: the step that labels the button is not played as a line
        // itself.
        playertest::g_Log.clear();
        Answer(c.Answer)->OnTouch();
        EXPECT_EQ(Lines(), std::vector<std::string> { c.Branch });
        EXPECT_FALSE(ChoiceOpen());
        EXPECT_EQ(Story().GetSelectIndexs(), std::vector<int32_t> { c.Answer });
        EXPECT_EQ(SavedTempFavor(2), c.TempFavorOfJiho);
        EXPECT_EQ(GM().HasKey<game::UIFavorEffect>(), c.FavorEffect);
        // Either sound may come last, because an answer that raises favour also opens the favour
        // effect, whose own sounds end with CHOICE_SUCCESS.
        EXPECT_EQ(m_Sounds.back() == "CHOICE" || m_Sounds.back() == "CHOICE_SUCCESS", true);
        Story().DisposeObject();
        // The favour answer alone leaves this screen open, so the pop is conditional. Left there,
        // it would make HasKey true in a later case.
        if (GM().HasKey<game::UIFavorEffect>())
            GM().Pop<game::UIFavorEffect>();
        Frames(1);
    }
}

TEST_F(ChoiceScreensTest, APaidAnswerTakesItsGemsOnceAndIsSaved)
{
    Start(100);
    PlayFrom(8);
    game::UISelectSlot* paid = Answer(201);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->GetSlotType(), kSLOT_TYPE::NeedPurchase);
    EXPECT_TRUE(paid->m_RootOfPay->ActiveSelf());
    EXPECT_EQ(paid->m_LabelOfPay->Text(), "30");
    EXPECT_EQ(paid->m_SpriteOfPayBG->SpriteName(), "select_pay");
    EXPECT_FALSE(m_Select->m_RootOfHint->ActiveSelf()) << "no hint while an answer has a price";

    playertest::g_Log.clear();
    TapAt(ScreenPoint(paid->GetNode()));   // through the template's button
    EXPECT_EQ(Lines(), std::vector<std::string> { "paid branch" });
    // 100 gems less the price of 30. The saved record is compared as well, so the payment has to
    // be stored and not just held in memory.
    EXPECT_EQ(Gems(), 70);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->ITEM.front().QTY, 70);
    EXPECT_TRUE(Data().IsPurchaseSelect(201));
    EXPECT_EQ(m_Sounds.back(), "PURCHASE");

    // The same choice again (the episode played once more): bought already, free this time.
    PlayFrom(8);
    paid = Answer(201);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->GetSlotType(), kSLOT_TYPE::Purchased);
    EXPECT_TRUE(paid->m_RootOfPaid->ActiveSelf());
    EXPECT_FALSE(paid->m_RootOfPay->ActiveSelf());
    playertest::g_Log.clear();
    // Touching the bought answer plays the same branch but charges nothing; a second payment would
    // leave 40 gems.
    paid->OnTouch();
    EXPECT_EQ(Lines(), std::vector<std::string> { "paid branch" });
    EXPECT_EQ(Gems(), 70);
}

TEST_F(ChoiceScreensTest, TooFewGemsOpenTheShopAndLeaveTheChoiceOpen)
{
    // The shortage check sends the player where the game sends them: its own answer.
    game::ShortageAnswer shop;
    game::Installed<game::ShortageShop>::Scope installed { shop };
    Start(10);
    PlayFrom(8);
    const int toasts = game::UIToast::m_Count;
    playertest::g_Log.clear();
    Answer(201)->OnTouch();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_EQ(Story().State(), game::StoryManager::kSTATE::Select);
    EXPECT_EQ(Gems(), 10);
    EXPECT_FALSE(Data().IsPurchaseSelect(201));
    ASSERT_TRUE(GM().HasKey<game::UIShop>());
    EXPECT_EQ(game::UIToast::m_Count, toasts + 1) << "the short-of-gems toast";
    EXPECT_EQ(testsupport::ShownToasts(*m_UIRoot), std::vector<std::string> { "Not enough gems" });
    // Closing the shop: the choice is still there to answer.
    GM().GetObject<game::UIShop>()->OnEscapeEvent();
    Frames(1);
    playertest::g_Log.clear();
    Answer(203)->OnTouch();
    EXPECT_EQ(Lines(), std::vector<std::string> { "free branch" });
}

// Each outcome replays step 8 with the music running. An unwatched advertisement, whether closed
// early or not loaded, leaves the choice open and plays no line; a watched one goes on to the
// answer's branch.
TEST_F(ChoiceScreensTest, AnAdvertisedAnswerOpensOnlyWhenWatchedAndTheMusicComesBackEachTime)
{
    struct Case {
        SettingData::kREWARDED_AD Outcome;
        bool Opens;
    };
    Start(0);
    for (Case c : { Case { SettingData::kREWARDED_AD::ClosedEarly, false }, Case { SettingData::kREWARDED_AD::FailedToLoad, false },
             Case { SettingData::kREWARDED_AD::Watched, true } }) {
        SCOPED_TRACE(engine::EnumName(c.Outcome));
        game::PublisherSdk::SetOutcome(c.Outcome);
        PlayFrom(8);
        ASSERT_TRUE(Music().IsPlaying());
        game::UISelectSlot* ad = Answer(202);
        ASSERT_TRUE(ad);
        EXPECT_EQ(ad->GetSlotType(), kSLOT_TYPE::NeedAd);
        EXPECT_TRUE(ad->m_RootOfAd->ActiveSelf());
        EXPECT_EQ(ad->m_SpriteOfAdIcon->SpriteName(), "ad");
        playertest::g_Log.clear();
        // Emptied per case so that the count of REWARD sounds below belongs to this touch alone.
        m_Sounds.clear();
        ad->OnTouch();
        // A video that loads plays over paused music; one that fails answers at once.
        EXPECT_EQ(Music().IsPaused(), c.Outcome != SettingData::kREWARDED_AD::FailedToLoad);
        // Runs until the advertisement gives the music back. For FailedToLoad the music was not
        // paused at all, so the condition holds from the start.
        FramesUntil([&] { return !Music().IsPaused(); });
        Frames(2);
        EXPECT_FALSE(Music().IsPaused());
        EXPECT_TRUE(Music().IsPlaying()) << "the music plays again";
        EXPECT_EQ(ChoiceOpen(), !c.Opens);
        EXPECT_EQ(Lines(), c.Opens ? std::vector<std::string> { "ad branch" } : std::vector<std::string> {});
        EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), "REWARD"), 0);
        // The answer's reward is not granted on the advertisement's way.
        EXPECT_EQ(SavedTempFavor(3), 0);
        EXPECT_FALSE(GM().HasKey<game::UIFavorEffect>());
        // After an unwatched advertisement the choice is still on screen; it is hidden by hand so
        // that the next PlayFrom(8) opens it afresh.
        if (!c.Opens)
            GM().Hide<game::UISelect>();
    }
}

TEST_F(ChoiceScreensTest, ATimedChoiceAnswersItselfAndWaitsWhileHintsAreBought)
{
    Start(0);
    PlayFrom(16);
    game::UISelectTimer* timer = game::UISelectTimer::Open();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->m_Duration, 3);
    // The timer takes no back key itself, so the BackKey further down closes the shop and leaves
    // the countdown in place.
    EXPECT_FALSE(timer->IsEscapeEvent);
    EXPECT_FALSE(timer->IsTopCheckable);

    // The shop opened to buy hints holds the countdown until it is closed with the back key.
    Frames(30);
    // Taken after some frames, so it is already below 3 and the comparisons that follow are made
    // with a countdown known to be running.
    const float left = timer->m_RemainTime;
    EXPECT_LT(left, 3.f);
    auto* shop = GM().Push<game::UIShop>(game::Constants::kPREFAB_UI_SHOP);
    ASSERT_TRUE(shop);
    // This note is what holds the countdown; the next test opens the shop for other reasons and
    // sees the time go on.
    GM().Notify<game::UIShop>(game::UIShop::kNOTIFY::ReasonForHintBuy);
    Frames(150);
    // Compared exactly, without a tolerance, because a held countdown must not be changed at all,
    // even over 150 frames.
    EXPECT_EQ(timer->m_RemainTime, left);
    BackKey();
    EXPECT_FALSE(GM().HasKey<game::UIShop>());
    // A paused countdown stands still too.
    GM().Notify<game::UISelectTimer>(game::UISelectTimer::kNOTIFY::Pause);
    Frames(30);
    EXPECT_EQ(timer->m_RemainTime, left);
    GM().Notify<game::UISelectTimer>(game::UISelectTimer::kNOTIFY::Resume);

    playertest::g_Log.clear();
    FramesUntil([&] { return !game::UISelectTimer::Open(); });
    // The group's rewards are 5, 2 and 2. The smallest is 2 and answer 302 is the first to give
    // it; it points at step 19 in branch 2, so step 20, "middle branch", is played.
    EXPECT_EQ(Lines(), std::vector<std::string> { "middle branch" }) << "the first of the smallest rewards";
    EXPECT_EQ(Story().GetSelectIndexs(), std::vector<int32_t> { 302 });
    EXPECT_FALSE(ChoiceOpen());
}

TEST_F(ChoiceScreensTest, TheCountdownStandsStillOnlyWhileTheShopIsOpenToBuyHints)
{
    using kNOTIFY = game::UIShop::kNOTIFY;
    struct Case {
        const char* Opener;
        std::vector<kNOTIFY> Notes;   // none: opened for a shortage of gems
        bool Holds;
    };
    // ReasonForHintBuy is the one note that sets the holding case apart. ShowPackage appears in a
    // holding and in a running case, so on its own it must not stop the time.
    const Case cases[] = {
        { "the hint offer", { kNOTIFY::ShowPackage, kNOTIFY::ReasonForHintBuy }, true },
        { "a currency counter", { kNOTIFY::ShowItem }, false },
        { "an event popup", { kNOTIFY::ShowPackage }, false },
        { "a tab of the lobby", { kNOTIFY::ReasonForTabTouch }, false },
        { "a shortage of gems", {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Opener);
        Start(0);
        PlayFrom(16);
        game::UISelectTimer* timer = game::UISelectTimer::Open();
        ASSERT_TRUE(timer);
        // A shortage has its own way of opening the shop, so this case goes through
        // OpenForShortage instead of pushing the screen and sending notes.
        if (c.Notes.empty()) {
            game::UIShop::OpenForShortage(game::Constants::kITEM_CASH);
        } else {
            GM().Push<game::UIShop>(game::Constants::kPREFAB_UI_SHOP);
            for (kNOTIFY note : c.Notes)
                GM().Notify<game::UIShop>(note);
        }
        ASSERT_TRUE(GM().HasKey<game::UIShop>());
        const float left = timer->m_RemainTime;
        Frames(15);
        // Checks both directions with one comparison: the time must be unchanged where the case
        // holds, and must have moved within the 15 frames where it does not.
        EXPECT_EQ(timer->m_RemainTime == left, c.Holds);
        // Closed with the back key, the shop forgets its reason and the countdown goes on.
        BackKey();
        ASSERT_FALSE(GM().HasKey<game::UIShop>());
        const float afterShop = timer->m_RemainTime;
        Frames(3);
        EXPECT_LT(timer->m_RemainTime, afterShop);
        // The choice was left unanswered and its countdown is running again, so it is closed and
        // the story disposed before the next case starts its own.
        GM().Hide<game::UISelect>();
        Story().DisposeObject();
        Frames(1);
    }
}

TEST(ChoiceTimeOut, PicksTheFirstSmallestRewardOrTheFirstAnswer)
{
    // Builds one row per entry: a number becomes a single favour reward of that quantity for
    // character 2, and nullopt becomes an answer with no reward.
    auto rows = [](std::vector<std::optional<int32_t>> qtys) {
        std::vector<game::VNSelectData> out;
        for (auto q : qtys) {
            game::VNSelectData row;
            if (q)
                row.REWARD.push_back({ 1, 2, *q });
            out.push_back(row);
        }
        return out;
    };
    struct Case {
        std::vector<std::optional<int32_t>> Qtys;
        size_t Picked;
    };
    // An answer without a reward does not count as a reward of 0: { none, 4, 1 } picks index 2,
    // not 0. Where the rewards present are equal there is no smaller one to prefer, and the first
    // answer is taken even if it has none, so { none, 3, 3 } picks 0.
    for (const Case& c : { Case { { 5, 2, 2 }, 1 }, Case { { 2, 2, 2 }, 0 }, Case { { std::nullopt, std::nullopt }, 0 },
             Case { { std::nullopt, 4, 1 }, 2 }, Case { { std::nullopt, 3, 3 }, 0 } })
        EXPECT_EQ(game::UISelect::PickTimeOut(rows(c.Qtys)), c.Picked);
}

TEST_F(ChoiceScreensTest, TheHintSpendsAHintAndShowsWhoseFavourEachAnswerRaises)
{
    int offers = 0;
    storytest::StoryTestLinks links;
    links.m_OfferHints = [&] { ++offers; };
    struct Case {
        int32_t Hints;
        bool Shown;
    };
    for (Case c : { Case { 0, false }, Case { 1, true } }) {
        SCOPED_TRACE(c.Hints);
        Start(0, c.Hints);
        PlayFrom(2);
        ASSERT_TRUE(m_Select->m_RootOfHint->ActiveSelf()) << "every answer free, one raises favour";
        EXPECT_TRUE(m_Select->m_TipObject->ActiveSelf());
        m_Select->OnTouchHint();
        EXPECT_EQ(offers, 1) << "offered once, when none was left";
        EXPECT_EQ(Data().GetItemQty(201), 0);
        EXPECT_EQ(Saved()->ITEM[1].QTY, 0);
        auto* favour = Answer(102);
        EXPECT_EQ(favour->m_RootOfHintFace->ActiveInHierarchy(), c.Shown);
        EXPECT_FALSE(Answer(101)->m_RootOfHintFace->ActiveInHierarchy());
        if (c.Shown) {
            EXPECT_EQ(favour->m_SpriteOfHintFace->SpriteName(), "MAP_FACE_2");
            EXPECT_FALSE(m_Select->m_RootOfHint->ActiveSelf());
        }
        // The tip goes by itself.
        Frames(100);
        EXPECT_FALSE(m_Select->m_TipObject->ActiveSelf());
        GM().Hide<game::UISelect>();
    }
}

TEST_F(ChoiceScreensTest, ALongAnswerPushesTheFollowingAnswersDown)
{
    Start(0);
    const std::string longLine = "walk the long way round by the harbour and the old stairs to the lamp-lit square";
    std::string episode = kEpisode;
    // The quotes are part of the search, so "tea branch" cannot match; 5 is the length of "tea"
    // with both quotes. The text has to be in the episode, since replace throws std::out_of_range
    // when find returns npos.
    episode.replace(episode.find("\"tea\""), 5, "\"" + longLine + "\"");
    Load(episode, kTable);
    PlayFrom(2);
    ASSERT_EQ(Offered().size(), 2u);
    const float first = Answer(101)->LabelSizeY();
    const float second = Answer(102)->LabelSizeY();
    EXPECT_EQ(second, m_Select->kDEFAULT_LABEL_SIZE_Y) << "the template's one-line height";
    EXPECT_GT(first, second * 1.5f) << "the long answer takes two lines";
    const float y0 = Answer(101)->CacheTransform()->LocalPosition().y;
    const float y1 = Answer(102)->CacheTransform()->LocalPosition().y;
    EXPECT_EQ(y0, m_Select->kSTART_POSITION_Y);
    // Without long texts the answers are kCELL_HEIGHT apart. Here the second moves down further by
    // the height the first has beyond one line; `second` is that one-line height, so `first -
    // second` is the surplus.
    EXPECT_EQ(y1, m_Select->kSTART_POSITION_Y - m_Select->kCELL_HEIGHT - (first - second));
}

TEST_F(ChoiceScreensTest, ScreenshotOfAPaidChoice)
{
    Start(100);
    PlayFrom(8);
    Frames(3);
    // The returned surface has to be freed by the test. After the null check there are only
    // EXPECTs up to SDL_FreeSurface, so a failed check still reaches it; an ASSERT in between
    // would leave early and leak it.
    SDL_Surface* pixels = illusttest::TakeScreenshot(*m_Renderer, *m_Scene, "choice_paid");
    ASSERT_TRUE(pixels);
    // The price pill: lamplight amber to the right of the answer, with the gem's teal at its left end.
    engine::Vec2 pill = ScreenPoint(Answer(201)->m_SpriteOfPayBG->GetNode());
    // The colour tests accept a range for each channel instead of one exact value, which leaves
    // room for blending and smoothed edges.
    auto isAmber = [](SDL_Color c) { return c.r > 200 && c.g > 130 && c.g < 190 && c.b < 110; };
    auto isGem = [](SDL_Color c) { return c.b > 120 && c.g > 110 && c.r < 170; };
    EXPECT_TRUE(isAmber(illusttest::PixelAt(pixels, int(pill.x) + 50, int(pill.y) + 14)));
    int gem = 0;
    // Scans a square of 36 by 36 pixels, 1296 in all, at the left end of the pill. More than 60
    // gem-coloured ones are enough, so the exact outline of the icon does not matter.
    for (int x = int(pill.x) - 56; x < int(pill.x) - 20; ++x)
        for (int y = int(pill.y) - 18; y < int(pill.y) + 18; ++y)
            gem += isGem(illusttest::PixelAt(pixels, x, y)) ? 1 : 0;
    EXPECT_GT(gem, 60) << "the gem on the price";
    // The answer's box: the cream rim of the free answer, the amber-free dark fill inside.
    engine::Vec2 box = ScreenPoint(Answer(203)->GetNode());
    SDL_Color fill = illusttest::PixelAt(pixels, int(box.x) - 250, int(box.y) + 30);
    EXPECT_LT(fill.r, 90);
    EXPECT_LT(fill.g, 80);
    SDL_FreeSurface(pixels);
}

TEST_F(ChoiceScreensTest, TheFavourGaugeFillsFromTheCommittedFavourAndShowsHearts)
{
    Start(0);
    ASSERT_TRUE(Data().AddFavor(2, 50));   // committed favour 50 of 100
    // Pins both sides of each boundary: a gain of 5 is still small, 6 to 10 is middle, and 11 is
    // the first big one.
    EXPECT_EQ(game::UIFavorEffect::ParticleCount(5), game::UIFavorEffect::kPARTICLE_COUNT_SMALL);
    EXPECT_EQ(game::UIFavorEffect::ParticleCount(6), game::UIFavorEffect::kPARTICLE_COUNT_MIDDLE);
    EXPECT_EQ(game::UIFavorEffect::ParticleCount(10), game::UIFavorEffect::kPARTICLE_COUNT_MIDDLE);
    EXPECT_EQ(game::UIFavorEffect::ParticleCount(11), game::UIFavorEffect::kPARTICLE_COUNT_BIG);

    game::UIFavorEffect::ShowEffect(2, 20);
    auto* effect = GM().GetObject<game::UIFavorEffect>();
    ASSERT_TRUE(effect);
    // The gauge shows 5 % even at no favour, and the favour fills the other 95 %. 50 of 100 gives
    // 0.05 + 0.475 = 0.525, and the gain of 20 takes it to 0.05 + 0.665 = 0.715.
    EXPECT_FLOAT_EQ(effect->m_StartFillAmount, 0.05f + 0.95f * 0.5f);
    EXPECT_FLOAT_EQ(effect->m_EndFillAmount, 0.05f + 0.95f * 0.7f);
    EXPECT_EQ(effect->m_SpriteOfFace->SpriteName(), "MAP_FACE_2");
    // Other sounds may have been recorded earlier, so only the last two are compared, in order.
    EXPECT_EQ(std::vector<std::string>(m_Sounds.end() - 2, m_Sounds.end()), (std::vector<std::string> { "LOVE", "CHOICE_SUCCESS" }));

    Frames(20);   // two thirds of the way
    SDL_Surface* pixels = illusttest::TakeScreenshot(*m_Renderer, *m_Scene, "favour_gauge");
    ASSERT_TRUE(pixels);
    engine::Vec2 gauge = ScreenPoint(effect->m_SpriteOfGauge->GetNode());
    const float width = effect->m_SpriteOfGauge->Width();
    auto isPink = [](SDL_Color c) { return c.r > 200 && c.g < 140 && c.b > 90 && c.b < 170; };
    // Read in the middle of the animation, so it must lie strictly between the start and the end
    // amount.
    const float fill = effect->m_SpriteOfGauge->FillAmount();
    EXPECT_GT(fill, effect->m_StartFillAmount);
    EXPECT_LT(fill, effect->m_EndFillAmount);
    // Filled from the left: pink inside the fill, none beyond it.
    EXPECT_TRUE(isPink(illusttest::PixelAt(pixels, int(gauge.x - width / 2 + width * 0.2f), int(gauge.y) + 6)));
    // The node's position is the middle of the gauge, so half the width is taken off to reach its
    // left edge. 20 % of the width is below the starting 0.525 and must be pink; 95 % is beyond
    // the final 0.715 and must not be.
    EXPECT_FALSE(isPink(illusttest::PixelAt(pixels, int(gauge.x - width / 2 + width * 0.95f), int(gauge.y) + 6)));
    // The face chip beside the gauge.
    engine::Vec2 face = ScreenPoint(effect->m_SpriteOfFace->GetNode());
    SDL_Color chip = illusttest::PixelAt(pixels, int(face.x), int(face.y) - 30);
    EXPECT_GT(chip.r, 100) << "the chestnut hair";
    SDL_FreeSurface(pixels);

    FramesUntil([&] { return !GM().HasKey<game::UIFavorEffect>(); });
    EXPECT_FALSE(GM().HasKey<game::UIFavorEffect>()) << "it closes itself when full";
}

TEST_F(ChoiceScreensTest, TheAnswerOfEveryCharacterShowsTheGaugeOfItsGain)
{
    Start(0);
    // Character 1 has no committed favour here, so the gauge starts at its 5 % minimum. A gain of
    // 11 already fills it; measured against the 100 of character 2 it would end at about 0.15.
    game::UIFavorEffect::ShowEffect(1, 11);
    auto* effect = GM().GetObject<game::UIFavorEffect>();
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->m_StartFillAmount, 0.05f);
    EXPECT_FLOAT_EQ(effect->m_EndFillAmount, 1.0f);
}

TEST_F(ChoiceScreensTest, ObjectAnswersTellWhetherTheItemIsOwned)
{
    Start(0);
    // Item 211 is put straight into the player's items and 210 is left out, giving one owned and
    // one missing object for the cases below.
    Data().UserData()->ITEM.push_back({ .ITEM_CODE = 211, .QTY = 1 });
    PlayFrom(2);
    game::UISelectSlot* slot = Answer(101);
    ASSERT_TRUE(slot);
    struct Case {
        int32_t Item;
        kSLOT_TYPE Type;
        const char* State;
        const char* Text;
        bool StateMark;
    };
    for (Case c : { Case { 210, kSLOT_TYPE::NeedObject, "Not owned", "a lamp", false },
             Case { 211, kSLOT_TYPE::PurcaseObject, "Owned", "Use it", true } }) {
        SCOPED_TRACE(c.Item);
        // Changes a copy of the tea answer's row, so its price names the object in question while
        // the rest of the row stays as it was. The table itself has no answer that needs an
        // object.
        game::VNSelectData row = slot->GetData();
        row.PAY = { c.Item, 1 };
        // The empty last argument means no special callback. The text passed here is shown while
        // the object is missing; once the slot type says it is owned, "Use it" takes its place.
        slot->UpdateSpecialUI(row, "a lamp", {});
        slot->UpdateSlotType(c.Type);
        EXPECT_TRUE(slot->m_RootOfObject->ActiveSelf());
        EXPECT_FALSE(slot->m_RootOfPay->ActiveSelf());
        EXPECT_EQ(slot->m_SpriteOfObject->SpriteName(), std::to_string(c.Item));
        EXPECT_EQ(slot->m_SpriteOfObjectState->GetNode()->ActiveSelf(), c.StateMark);
        EXPECT_EQ(slot->m_LabelOfObjectState->Text(), c.State);
        EXPECT_EQ(slot->m_LabelOfText->Text(), c.Text);
    }
    // A special callback (the special-episode selector) replaces the answer's own flow.
    int special = 0;
    slot->UpdateSpecialUI(slot->GetData(), "go on the date", [&] { ++special; });
    playertest::g_Log.clear();
    // With a callback set, the touch runs it and stops there: no line is played and the choice
    // stays open, so the callback has to do whatever comes next.
    slot->OnTouch();
    EXPECT_EQ(special, 1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(ChoiceOpen());
}
