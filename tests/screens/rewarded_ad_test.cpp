// The daily free-gems button of the navigation bar: gems only for a rewarded outcome and once per
// cool-down, the countdown on the game clock, and the advertisement shop button's bundles.
#include "LobbyFixture.h"
#include "screens/TovinAdsShopItem.h"
#include "screens/UILobbyNav.h"
#include "server/NetworkManager.h"
#include <gtest/gtest.h>

using namespace lobbytest;
using game::UIRewardedAd;

namespace {

// Drives the navigation bar's advertisement button and the shop's advertisement buttons through
// the lobby fixture, with the outcome of the advertisement chosen beforehand through PublisherSdk.
// SetUp pushes the bar and keeps its button in m_Ad; the tests then either touch a button and let
// WatchOut play the frames, or write SHOP_AD_EDDT themselves and call UpdateRewardedAd. That end
// time in the user's record is the shared state that the countdown and its label are checked
// against.
class RewardedAdTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        auto* nav = GM().Push<game::UILobbyNav>(game::Constants::kPREFAB_UI_LOBBY_NAV);
        ASSERT_NE(nav, nullptr);
        nav->Show();
        m_Ad = nav->m_RewardedAd.Get();
        ASSERT_NE(m_Ad, nullptr);
    }
    /// Plays frames until the advertisement stand-in has closed and reported (or `done` holds).
    void WatchOut(const std::function<bool()>& done = {})
    {
        // 400 frames of a sixtieth are about 6.7 seconds. `done` is asked before each step, so the
        // wait ends as soon as it holds; without it all the frames are played.
        for (int i = 0; i < 400 && !(done && done()); ++i)
            Step(1.f / 60.f);
    }
    UIRewardedAd* m_Ad { nullptr };
};

struct AdCase {
    // Becomes the suffix of the test's name, so it must be unique and free of spaces.
    const char* Name;
    game::SettingData::kREWARDED_AD Outcome;
    bool Granted;
};

void PrintTo(const AdCase& c, std::ostream* os) { *os << c.Name; }

class RewardedAdOutcomeTest : public RewardedAdTest, public testing::WithParamInterface<AdCase> { };

TEST_P(RewardedAdOutcomeTest, GemsOnlyForARewardedOutcomeAndOncePerCooldown)
{
    const AdCase& c = GetParam();
    game::PublisherSdk::SetOutcome(c.Outcome);
    EXPECT_FALSE(m_Ad->IsCounting());
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), "Watch Ad");
    EXPECT_EQ(m_Ad->m_LabelOfTag->Text(), "Ad +30");
    EXPECT_TRUE(m_Ad->m_RootOfAdRedDot->ActiveSelf());
    const int32_t before = Data().GetItemQty(200);

    m_Ad->OnTouch();
    // When nothing is granted the countdown never starts, so all 400 frames run and the checks
    // below see the settled state.
    WatchOut([this] { return m_Ad->IsCounting(); });
    EXPECT_EQ(Data().GetItemQty(200), before + (c.Granted ? UIRewardedAd::GetAdReward() : 0));
    EXPECT_EQ(m_Ad->IsCounting(), c.Granted);
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), "REWARD"), c.Granted ? 1 : 0);
    if (!c.Granted) {
        // Zero means no cool-down was started, so the player can try again at once.
        EXPECT_EQ(Data().UserAdData()->SHOP_AD_EDDT, 0);
        return;
    }
    // The clock was re-based on the cool-down: exactly the delay is left.
    EXPECT_EQ(m_Ad->RemainSeconds(), UIRewardedAd::GetAdDelay());
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), game::lobby::CooldownText(UIRewardedAd::GetAdDelay()));
    EXPECT_FALSE(m_Ad->m_RootOfAdRedDot->ActiveSelf());

    // A second touch during the cool-down only says to wait.
    m_Sounds.clear();
    m_Ad->OnTouch();
    // The outcome is still Watched, so a touch that got through would pay again within this wait.
    WatchOut();
    EXPECT_EQ(m_Sounds, std::vector<std::string>({ "LOCKED" }));
    EXPECT_EQ(Data().GetItemQty(200), before + UIRewardedAd::GetAdReward());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedAdOutcomeTest,
    testing::Values(AdCase { "Watched", game::SettingData::kREWARDED_AD::Watched, true },
        AdCase { "ClosedEarly", game::SettingData::kREWARDED_AD::ClosedEarly, false },
        AdCase { "FailedToLoad", game::SettingData::kREWARDED_AD::FailedToLoad, false }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RewardedAdTest, TheCountdownTicksOncePerWholeSecondOfTheGameClock)
{
    const int64_t now = game::NetworkManager::GetCurrentTime();
    // End times are in milliseconds. 3725 seconds are 62 × 60 + 5, shown as 62:05 because minutes
    // are not folded into hours. The extra 500 ms leave room for half a second of frames before
    // the label may change.
    Data().UserAdData()->SHOP_AD_EDDT = now + 3725 * 1000 + 500;
    m_Ad->UpdateRewardedAd();
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), "62:05");
    Frames(30);   // half a second: the same whole second
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), "62:05");
    Frames(45);
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), "62:04");
}

TEST_F(RewardedAdTest, LessThanASecondLeftCountsAsOver)
{
    // Only whole seconds count: 999 ms come to 0, so the button is already on offer.
    Data().UserAdData()->SHOP_AD_EDDT = game::NetworkManager::GetCurrentTime() + 999;
    m_Ad->UpdateRewardedAd();
    EXPECT_FALSE(m_Ad->IsCounting());
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), "Watch Ad");
    EXPECT_TRUE(m_Ad->m_RootOfAdTag->ActiveSelf());
}

TEST_F(RewardedAdTest, TheCountdownEndsByItselfAndOffersTheAdvertisementAgain)
{
    Data().UserAdData()->SHOP_AD_EDDT = game::NetworkManager::GetCurrentTime() + 2000;
    m_Ad->UpdateRewardedAd();
    ASSERT_TRUE(m_Ad->IsCounting());
    // At 60 frames a second this is about 3.3 seconds, past the 2 set above.
    Frames(200);
    EXPECT_FALSE(m_Ad->IsCounting());
    EXPECT_EQ(m_Ad->m_LabelOfAds->Text(), "Watch Ad");
}

TEST_F(RewardedAdTest, AdvertisementShopButtonsGrantTheirBundles)
{
    using Item = game::TovinAdsShopItem::kADS_ITEM;
    struct Case {
        Item Kind;
        // Pairs of item code and the quantity one watched advertisement adds.
        std::vector<std::pair<int32_t, int32_t>> Gains;
    };
    const Case cases[] = {
        { Item::Gem200, { { 200, 200 } } },
        { Item::Hint10, { { 201, 10 } } },
        { Item::Package1, { { 210, 1 }, { 211, 1 }, { 212, 1 }, { 213, 1 } } },
        { Item::Package2, { { 214, 10 } } },
    };
    engine::Node* node = m_UIRoot->AddChild("AdsShopButton");
    auto* button = node->AddComponent<game::TovinAdsShopItem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.Kind));
        // The failure runs first and must leave the balance alone. Balances are read again for
        // each touch, because the same button and record serve all the cases.
        for (auto outcome : { game::SettingData::kREWARDED_AD::FailedToLoad, game::SettingData::kREWARDED_AD::Watched }) {
            std::map<int32_t, int32_t> before;
            for (auto [code, qty] : c.Gains)
                before[code] = Data().GetItemQty(code);
            game::PublisherSdk::SetOutcome(outcome);
            button->AdsItem = c.Kind;
            button->OnTouch();
            WatchOut();
            const bool watched = outcome == game::SettingData::kREWARDED_AD::Watched;
            for (auto [code, qty] : c.Gains)
                EXPECT_EQ(Data().GetItemQty(code), before[code] + (watched ? qty : 0)) << code;
        }
    }
}

}
