// The mission page, its reroll popup and the attendance popup on their real templates, with the clock
// and the time zone pinned (Seoul, starting half an hour before local midnight): the countdown second
// for second, the turn to finished, the claim, the reroll and the speed-ups in each way an
// advertisement ends, and attendance once per local day.
#include "ScreensFixture.h"
#include "data/Constants.h"
#include "screens/MissionClock.h"
#include "screens/UIAttendance.h"
#include "screens/MissionLinks.h"
#include "screens/UIMission.h"
#include "screens/UIMissionChange.h"
#include "shell/Installed.h"

using namespace screenstest;
using game::UIMission;
using kREWARDED_AD = game::SettingData::kREWARDED_AD;

namespace {

// Waits are in seconds and prices in gems, while EDDT, AD_EDDT and kNow count milliseconds, which
// is why the checks below multiply the waits by 1000.
constexpr int64_t kNeed = 3600, kAdCooldown = 900, kAdReduction = 600, kCashPrice = 30, kCashReduction = 1200;
constexpr int64_t kChangePrice = 50, kChangeCooldown = 1800;

TEST(MissionClockText, WritesCountdowns)
{
    struct Case {
        int64_t Seconds;
        const char* Text;
    };
    // A negative time gives an empty text and the hours appear only from 3600 s on. They do not
    // wrap at a day: 360000 s is 100 hours, not 4 days and 4 hours.
    for (Case c : { Case { -1, "" }, Case { 0, "00:00" }, Case { 59, "00:59" }, Case { 3599, "59:59" }, Case { 3600, "01:00:00" },
             Case { 86399, "23:59:59" }, Case { 360000, "100:00:00" } })
        EXPECT_EQ(game::MissionClock::TimeText(c.Seconds), c.Text) << c.Seconds;
    // MinuteText takes fractional seconds and drops the fraction instead of rounding: 1799.9 s
    // stays at 29:59 and does not become 30:00.
    EXPECT_EQ(game::MissionClock::MinuteText(1799.9), "29:59");
    EXPECT_EQ(game::MissionClock::MinuteText(0.2), "00:00");
}

/// Notes every reward item a claimed mission shows, while it lives; tells nothing else.
class MissionRewardWatch : public game::MissionLinks {
public:
    explicit MissionRewardWatch(std::vector<game::ItemQtyData>& shown) : m_Shown(shown) { }
    void MissionChecked() override { }
    void ShowReward(std::queue<game::ItemQtyData> reward) override
    {
        for (; !reward.empty(); reward.pop())
            m_Shown.push_back(reward.front());
    }

private:
    std::vector<game::ItemQtyData>& m_Shown;
    game::Installed<game::MissionLinks>::Scope m_Installed { *this };
};

// The page's m_State runs 0 (not started), 1 (counting down), 2 (finished, to be claimed), and
// goes back to 0 after the claim. An EDDT of 0 is a mission that has not been started.
class MissionTest : public ScreensTest {
protected:
    // Gives the page that is already open and pushes one only when there is none. A test that
    // needs a running or finished mission therefore sets EDDT before its first call, so that the
    // page opens in that state.
    UIMission* Page()
    {
        if (auto* page = GM().GetObject<UIMission>())
            return page;
        return GM().Push<UIMission>(game::Constants::kPREFAB_UI_MISSION);
    }
    game::UserMissionData& Mission() { return *Data().UserMissionData(); }
    std::string Timer() { return Page()->m_LabelOfMissionTimer->Text(); }
    /// Plays an advertisement that ends as `outcome` through `touch`, until its stand-in screen is gone.
    void WithAd(kREWARDED_AD outcome, const std::function<void()>& touch)
    {
        // The outcome has to be set before the touch, since an advertisement that fails to load
        // answers within the touch itself. The three seconds played afterwards let the others end.
        game::PublisherSdk::SetOutcome(outcome);
        touch();
        Play(3);
    }
};

TEST_F(MissionTest, ANewPageOffersTheStartAndTheReroll)
{
    UIMission* page = Page();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->IsEscapeEvent);
    EXPECT_FALSE(page->IsTopCheckable);
    EXPECT_EQ(page->m_State, 0);
    EXPECT_EQ(page->m_LabelOfConfirm->Text(), Bundle(1204));
    EXPECT_TRUE(page->m_RootOfChangeButton->ActiveSelf());
    EXPECT_TRUE(page->m_RootOfConfirmButton->ActiveSelf());
    EXPECT_FALSE(page->m_RootOfReductionButtons->ActiveSelf());
    // The place and the progress share the page by turns: before the start the place is shown and
    // the progress hidden.
    EXPECT_TRUE(page->m_RootOfPlace->ActiveSelf());
    EXPECT_FALSE(page->m_RootOfMissionProgress->ActiveSelf());
    EXPECT_EQ(page->m_LabelOfPlace->Text(), Bundle(Mission().INDEX));
    EXPECT_EQ(page->m_LabelOfReductionWithCashButton->Text(), std::to_string(kCashPrice));
}

TEST_F(MissionTest, CountsDownSecondForSecondAcrossLocalMidnightAndFinishesASecondAfterTheEnd)
{
    UIMission* page = Page();
    page->OnTouchConfirm();
    // The clock stands still between calls of Play, so the end can be compared exactly: the moment
    // of the touch plus 3600 s in milliseconds.
    EXPECT_EQ(Mission().EDDT, kNow + kNeed * 1000);
    // Starting a mission leaves the advertisement's cool-down alone, so the speed-up is on offer
    // at once and its button carries a plain text instead of a countdown.
    EXPECT_EQ(Mission().AD_EDDT, 0);
    ASSERT_EQ(page->m_State, 1);
    EXPECT_EQ(page->m_LabelOfMissionState->Text(), Bundle(1211));
    EXPECT_TRUE(page->m_RootOfReductionButtons->ActiveSelf());
    EXPECT_FALSE(page->m_RootOfChangeButton->ActiveSelf());
    EXPECT_EQ(page->m_LabelOfReductionWithAdButton->Text(), Bundle(1206));
    EXPECT_EQ(Timer(), "01:00:00");
    // Every whole second the timer drops by one, also across 00:00 in Seoul (after 1800 s).
    for (int64_t second = 1; second <= kNeed; ++second) {
        // After the first step the timer reads 59:59, at step 1800, local midnight, 30:00, and at
        // step 3600 it reads 00:00 with the mission still running.
        Play(1);
        ASSERT_EQ(page->m_State, 1) << second;
        ASSERT_EQ(Timer(), game::MissionClock::TimeText(kNeed - second)) << second;
        // The gauge shows the share of the wait that has passed: 900 of 3600 s is a quarter.
        if (second == 900)
            EXPECT_NEAR(page->m_SpriteOfGuage->FillAmount(), 0.25f, 1e-6f);
    }
    EXPECT_FALSE(Data().IsCompleteMission()) << "at the end the remaining seconds are 0";
    // One more second brings the remainder to -1, the first whole number below zero, and only that
    // turns the page to finished.
    Play(1);
    EXPECT_EQ(page->m_State, 2);
    EXPECT_EQ(page->m_LabelOfMissionState->Text(), Bundle(1212));
    EXPECT_EQ(page->m_LabelOfConfirm->Text(), Bundle(1000));
    EXPECT_TRUE(page->m_RootOfConfirmButton->ActiveSelf());
    // The gauge stops at full although 3601 of 3600 s have passed by now.
    EXPECT_FLOAT_EQ(page->m_SpriteOfGuage->FillAmount(), 1.f);
}

TEST_F(MissionTest, HalfASecondLeftStillRunsUntilTheRemainderIsBelowZero)
{
    // Set before the page opens, so that the page finds a mission already running. Its half second
    // is 0 whole seconds, shown as 00:00.
    Mission().EDDT = kNow + 500;
    UIMission* page = Page();
    EXPECT_EQ(page->m_State, 1);
    EXPECT_EQ(Timer(), "00:00");
    Play(1); // 0.5 s past the end: still 0 whole seconds
    // The remainder is cut towards zero, so -0.5 s counts as 0 and the mission runs on. Rounding
    // down would give -1 and finish it here, one check too early; -1.5 s becomes -1 and does
    // finish it.
    EXPECT_EQ(page->m_State, 1);
    Play(1); // 1.5 s past
    EXPECT_EQ(page->m_State, 2);
}

TEST_F(MissionTest, TheClaimGrantsOneDrawnRewardOnceAndPicksAnotherMission)
{
    const int32_t first = Mission().INDEX;
    Mission().EDDT = kNow - 1000;
    UIMission* page = Page();
    ASSERT_EQ(page->m_State, 2) << "a full second past the end";
    const game::MissionData* row = Data().GetCurrentMissionData();
    ASSERT_TRUE(row);
    std::vector<game::ItemQtyData> shown;
    std::optional<MissionRewardWatch> watch;
    watch.emplace(shown);
    std::map<int32_t, int32_t> before;
    for (const auto& r : row->REWARD)
        before[r.ITEM_CODE] = Data().GetItemQty(r.ITEM_CODE);
    page->OnTouchConfirm();
    watch.reset();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Data().GetItemQty(shown[0].ITEM_CODE), before[shown[0].ITEM_CODE] + shown[0].QTY);
    EXPECT_NE(Mission().INDEX, first);
    EXPECT_EQ(Mission().EDDT, 0);
    EXPECT_EQ(page->m_State, 0);
    // A second claim finds nothing to claim.
    int calls = 0;
    Data().ReqFinishMission([&](auto) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Data().GetItemQty(shown[0].ITEM_CODE), before[shown[0].ITEM_CODE] + shown[0].QTY);
}

// Granted tells whether the speed-up and its cool-down take effect, FailToast whether the player
// is told that no video could be loaded. Closing early gives neither.
struct AdCase {
    const char* Name;
    kREWARDED_AD Outcome;
    bool Granted;
    bool FailToast;
};

void PrintTo(const AdCase& c, std::ostream* os) { *os << c.Name; }

class MissionSpeedUpByAd : public MissionTest, public testing::WithParamInterface<AdCase> { };

TEST_P(MissionSpeedUpByAd, TakesTimeOffOnlyWhenWatched)
{
    const AdCase& c = GetParam();
    UIMission* page = Page();
    page->OnTouchConfirm();
    // The end as it stood before the advertisement, from which both results are measured: moved
    // forward when watched, untouched otherwise.
    const int64_t end = Mission().EDDT;
    game::PublisherSdk::SetOutcome(c.Outcome);
    page->OnTouchReductionWithAd();
    // A video that cannot load answers at once; the toast says so while it shows.
    game::UIToast* toast = ShownToast();
    EXPECT_EQ(toast != nullptr, c.FailToast);
    if (toast)
        EXPECT_EQ(toast->m_LabelText->Text(), Bundle(7507));
    Play(3);
    const int64_t now = game::NetworkManager::GetCurrentTime();
    if (c.Granted) {
        // The end moves from 3600 s to 3000 s after the start, however long the advertisement
        // itself ran.
        EXPECT_EQ(Mission().EDDT, end - kAdReduction * 1000);
        // The cool-down begins when the advertisement is answered, somewhere within the three
        // seconds played, while the time here is read after them. Its end may thus lie up to 3000
        // ms before this sum.
        EXPECT_NEAR(double(Mission().AD_EDDT), double(now + kAdCooldown * 1000), 3000.0);
        // The page checked its state again: the timer and the cool-down on the button.
        EXPECT_EQ(Timer(), game::MissionClock::TimeText(int64_t(page->m_RemainTime)));
        EXPECT_LT(page->m_RemainTime, double(kNeed - kAdReduction));
        EXPECT_EQ(page->m_LabelOfReductionWithAdButton->Text(), game::MissionClock::TimeText(int64_t(page->m_RemainAdTime)));
        // While the cool-down runs, the button only says it is locked.
        m_Sounds.clear();
        page->OnTouchReductionWithAd();
        // The sounds were cleared just before the touch, so the list holds that touch's sound
        // alone and nothing left from the start or the advertisement.
        EXPECT_EQ(m_Sounds, (std::vector<std::string> { "LOCK" }));
    } else {
        EXPECT_EQ(Mission().EDDT, end);
        // An advertisement that grants nothing must not start the cool-down either, or the player
        // would wait 900 s for no gain.
        EXPECT_EQ(Mission().AD_EDDT, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MissionSpeedUpByAd,
    testing::Values(AdCase { "Watched", kREWARDED_AD::Watched, true, false }, AdCase { "ClosedEarly", kREWARDED_AD::ClosedEarly, false, false },
        AdCase { "FailedToLoad", kREWARDED_AD::FailedToLoad, false, true }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MissionTest, ACooldownOfMinusOneNeverShowsItsCountdown)
{
    auto values = engine::ReadWholeFile(std::filesystem::path(QUILLORY_TEST_DIR) / "data/fixtures/VALUE.json");
    ASSERT_TRUE(values);
    // The table is changed as text, so the pattern must match the fixture's spacing exactly.
    // Should the row be written differently, the check on the position stops the test before the
    // replacement.
    const std::string from = "\"INDEX\": 30007, \"VALUE\": 900", to = "\"INDEX\": 30007, \"VALUE\": -1";
    const size_t at = values->find(from);
    ASSERT_NE(at, std::string::npos);
    values->replace(at, from.size(), to);
    game::TableManager::Instance()->LoadDefaultBundles(datatest::FixtureTables({ { game::kTABLE::VALUE, *values } }));
    Mission().EDDT = kNow + 600 * 1000;
    // The cool-down still has 300 s to run, which would otherwise put 05:00 on the button. With
    // the table's value at -1 the offer's text stays, both on opening and while the clock runs.
    Mission().AD_EDDT = kNow + 300 * 1000;
    UIMission* page = Page();
    ASSERT_EQ(page->m_State, 1);
    EXPECT_EQ(page->m_LabelOfReductionWithAdButton->Text(), Bundle(1206));
    Play(2);
    EXPECT_EQ(page->m_LabelOfReductionWithAdButton->Text(), Bundle(1206));
}

TEST_F(MissionTest, ASpeedUpLongerThanTheWaitFinishesAtTheNextCheck)
{
    Data().AddItem(200, 100);
    Mission().EDDT = kNow + 1000 * 1000;
    UIMission* page = Page();
    const int32_t gems = Gems();
    page->OnTouchReductionWithCash();
    EXPECT_EQ(Gems(), gems - kCashPrice);
    // Taking 1200 s off a wait of 1000 s puts the end 200 s into the past; it is not held at the
    // present moment. The page checks its state within the touch, so it is finished without
    // another second played.
    EXPECT_EQ(Mission().EDDT, kNow + (1000 - kCashReduction) * 1000);
    EXPECT_EQ(page->m_State, 2);
}

TEST_F(MissionTest, APaidSpeedUpWithoutTheGemsSpendsNothing)
{
    // Item 200 is the gems; spending exactly what is held leaves 0, below the price of 30.
    Data().SpendItem(200, Gems());
    Mission().EDDT = kNow + 1000 * 1000;
    UIMission* page = Page();
    page->OnTouchReductionWithCash();
    EXPECT_EQ(Mission().EDDT, kNow + 1000 * 1000);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(page->m_State, 1);
}

TEST_F(MissionTest, TheRerollForGemsChangesThePlaceOnThePage)
{
    Data().AddItem(200, 100);
    UIMission* page = Page();
    const int32_t first = Mission().INDEX;
    const int32_t gems = Gems();
    page->OnTouchChange();
    auto* change = GM().GetObject<game::UIMissionChange>();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->m_LabelOfCash->Text(), std::to_string(kChangePrice));
    EXPECT_EQ(change->m_LabelOfAd->Text(), Bundle(1214));
    change->OnTouchCash();
    EXPECT_EQ(Gems(), gems - kChangePrice);
    EXPECT_NE(Mission().INDEX, first);
    // The page lies under the popup the whole time, so this shows that the reroll refreshes the
    // page already open and does not rely on opening a new one.
    EXPECT_EQ(page->m_LabelOfPlace->Text(), Bundle(Mission().INDEX));
    // The reroll for gems is done within the touch: the popup has closed itself without a second
    // being played.
    EXPECT_EQ(GM().GetObject<game::UIMissionChange>(), nullptr);
}

TEST_F(MissionTest, TheRerollByAdStartsTheSharedCooldownAndRebasesTheClock)
{
    UIMission* page = Page();
    const int32_t first = Mission().INDEX;
    page->OnTouchChange();
    auto* change = GM().GetObject<game::UIMissionChange>();
    ASSERT_TRUE(change);
    WithAd(kREWARDED_AD::Watched, [&] { change->OnTouchAd(); });
    EXPECT_NE(Mission().INDEX, first);
    EXPECT_EQ(GM().GetObject<game::UIMissionChange>(), nullptr);
    // The equality is exact although seconds were played: the server time is set to the very
    // moment from which the cool-down of 1800 s is counted.
    EXPECT_EQ(Data().ServerDT(), Mission().AD_EDDT - kChangeCooldown * 1000);

    // The cool-down is the speed-up's too: a new popup counts it down and refuses the advertisement.
    page->OnTouchChange();
    change = GM().GetObject<game::UIMissionChange>();
    ASSERT_TRUE(change);
    const double remain = change->m_RemainTime;
    // Up to three of the 1800 s went by while the advertisement played, so the bound leaves five
    // seconds of room.
    EXPECT_GT(remain, double(kChangeCooldown - 5));
    EXPECT_EQ(change->m_LabelOfAd->Text(), game::MissionClock::MinuteText(remain));
    Play(1);
    EXPECT_DOUBLE_EQ(change->m_RemainTime, remain - 1);
    EXPECT_EQ(change->m_LabelOfAd->Text(), game::MissionClock::MinuteText(remain - 1));
    const int32_t second = Mission().INDEX;
    m_Sounds.clear();
    change->OnTouchAd();
    // The popup's refusal plays LOCKED, while the mission page's speed-up button plays LOCK; the
    // two names are not interchangeable.
    EXPECT_EQ(m_Sounds, (std::vector<std::string> { "LOCKED" }));
    EXPECT_EQ(Mission().INDEX, second);
    int calls = 0;
    Data().ReqReductionMission(true, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

// ---- attendance --------------------------------------------------------------------------------

class AttendanceTest : public ScreensTest {
protected:
    // Pushes a new popup on each call, unlike the mission page's helper, so a popup that stayed
    // open has to be popped before the next one.
    game::UIAttendance* Open() { return GM().Push<game::UIAttendance>(game::Constants::kPREFAB_UI_ATTENDANCE); }
    std::map<int32_t, int32_t> Held(const game::AttendanceData& row)
    {
        std::map<int32_t, int32_t> held;
        for (const auto& r : row.REWARD)
            held[r.ITEM_CODE] = Data().GetItemQty(r.ITEM_CODE);
        return held;
    }
    // The earlier quantities come in by value and are raised to the expected ones. A factor of 1
    // is the plain claim, 2 the doubled one, and 0 demands that nothing changed.
    void ExpectGained(const game::AttendanceData& row, std::map<int32_t, int32_t> before, int factor)
    {
        for (const auto& r : row.REWARD)
            before[r.ITEM_CODE] += r.QTY * factor;
        EXPECT_EQ(Held(row), before);
    }
};

TEST_F(AttendanceTest, OncePerLocalDayAndAgainAfterMidnight)
{
    ASSERT_TRUE(Data().IsValidAttendance());
    game::UIAttendance* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->m_Data);
    // The row is copied because the claim closes the popup, and the rewards are still compared
    // after that.
    const game::AttendanceData row = *popup->m_Data;
    EXPECT_TRUE(popup->m_Root->ActiveSelf());
    EXPECT_EQ(popup->m_LabelOfComment->Text(), Bundle(row.STRING_INDEX));
    EXPECT_EQ(popup->m_LabelOfReward->Text(), std::to_string(row.REWARD[0].QTY));
    std::string offer = Bundle(1028);
    // The offer names the doubled amount, so the placeholder of three characters gives way to
    // twice the first reward's quantity.
    offer.replace(offer.find("{0}"), 3, std::to_string(row.REWARD[0].QTY * 2));
    EXPECT_EQ(popup->m_LabelOfAdButton->Text(), offer);
    auto before = Held(row);
    popup->OnTouchConfirm();
    ExpectGained(row, before, 1);
    EXPECT_EQ(GM().GetObject<game::UIAttendance>(), nullptr);
    EXPECT_EQ(User().ATTENDANCE.COUNT, 1);
    EXPECT_EQ(User().ATTENDANCE.DT, kNow);
    EXPECT_EQ(User().ATTENDANCE.INDEX, row.INDEX);
    EXPECT_FALSE(Data().IsValidAttendance());

    // Same local day (23:59:59 in Seoul): refused, the popup stays.
    SetNow(kNow + 1799 * 1000);
    // 1799 s after 23:30:00 is still the same date, so the claim is refused although the time
    // differs from the stored one.
    EXPECT_FALSE(Data().IsValidAttendance());
    popup = Open();
    before = Held(*popup->m_Data);
    const game::AttendanceData again = *popup->m_Data;
    popup->OnTouchConfirm();
    EXPECT_EQ(Held(again), before);
    EXPECT_NE(GM().GetObject<game::UIAttendance>(), nullptr);
    // The refused popup is still open and is taken away here, so that the next day starts with a
    // fresh one.
    GM().Pop<game::UIAttendance>();

    // One second later it is the next day in Seoul.
    SetNow(kNow + 1800 * 1000);
    EXPECT_TRUE(Data().IsValidAttendance());
    // The new day may offer another row, so the row and the held quantities are read again instead
    // of reusing the first day's.
    popup = Open();
    const game::AttendanceData next = *popup->m_Data;
    before = Held(next);
    popup->OnTouchConfirm();
    ExpectGained(next, before, 1);
    EXPECT_EQ(User().ATTENDANCE.COUNT, 2);

    // A clock set back to the day before differs from the last attendance's day, so the rules offer
    // and grant it again.
    SetNow(kNow - 86400 * 1000);
    EXPECT_TRUE(Data().IsValidAttendance());
    // The request is made directly, without a popup; its callback runs only when the attendance is
    // granted, so the counter tells a grant from a refusal.
    int calls = 0;
    Data().ReqAttendance(next.INDEX, false, [&](auto) { ++calls; });
    EXPECT_EQ(calls, 1);
}

struct AttendanceAdCase {
    const char* Name;
    kREWARDED_AD Outcome;
    int Factor; // 0: nothing granted and the popup stays
};

void PrintTo(const AttendanceAdCase& c, std::ostream* os) { *os << c.Name; }

class AttendanceByAd : public AttendanceTest, public testing::WithParamInterface<AttendanceAdCase> { };

TEST_P(AttendanceByAd, DoublesEveryRewardOnlyWhenWatched)
{
    const AttendanceAdCase& c = GetParam();
    game::UIAttendance* popup = Open();
    ASSERT_TRUE(popup && popup->m_Data);
    const game::AttendanceData row = *popup->m_Data;
    const auto before = Held(row);
    game::PublisherSdk::SetOutcome(c.Outcome);
    popup->OnTouchAd();
    Play(3);
    ExpectGained(row, before, c.Factor);
    // Both sides are truth values: the popup is gone exactly when something was granted.
    EXPECT_EQ(GM().GetObject<game::UIAttendance>() == nullptr, c.Factor != 0);
    // An advertisement that is not watched to its end leaves the day's attendance unused, so the
    // player can still claim it.
    EXPECT_EQ(Data().IsValidAttendance(), c.Factor == 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AttendanceByAd,
    testing::Values(AttendanceAdCase { "Watched", kREWARDED_AD::Watched, 2 }, AttendanceAdCase { "ClosedEarly", kREWARDED_AD::ClosedEarly, 0 },
        AttendanceAdCase { "FailedToLoad", kREWARDED_AD::FailedToLoad, 0 }),
    [](const auto& info) { return std::string(info.param.Name); });

}
