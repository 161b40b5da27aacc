// The advertising bridge with its stand-in SDK: each of the three ends of a rewarded video reaches the
// caller exactly once with its state (and only a watched one pays), the stand-in screen shows while a
// video plays and is gone when the caller hears back, interstitials and banners complete at once,
// and the offerwall routes by provider and language.
#include "../shell/popup_fixture.h"
#include "data/DataManager.h"
#include "services/AppLovinManager.h"
#include "services/OfferwallManager.h"
#include "services/PublisherSdk.h"
#include "services/TapjoyManager.h"
#include "services/UIAdStandIn.h"
#include "shell/UIBaseNetworkProgress.h"
#include <gtest/gtest.h>

using game::AppLovinManager;
using game::SettingData;
using kSTATE = AppLovinManager::kSTATE;

namespace {

class AdvertisingTest : public popuptest::PopupTest {
protected:
    // The forced outcome is static and would carry over into later tests, so it is cleared before
    // the shared teardown.
    void TearDown() override
    {
        game::PublisherSdk::SetOutcome(std::nullopt);
        PopupTest::TearDown();
    }

    /// Asks for a rewarded video ending as `outcome` and plays frames until it is over; every state
    /// the caller heard, and whether the stand-in screen was open while the video played.
    std::vector<kSTATE> PlayRewarded(SettingData::kREWARDED_AD outcome, bool* screenShown = nullptr)
    {
        game::PublisherSdk::SetOutcome(outcome);
        std::vector<kSTATE> heard;
        // The callback writes to a local list by reference, so the video has to be finished with
        // the caller before this helper returns.
        AppLovinManager::Instance()->ShowRewardedVideo([&](kSTATE state) {
            heard.push_back(state);
            // The caller hears back once the stand-in has closed.
            EXPECT_EQ(GM().GetObject<game::UIAdStandIn>(), nullptr);
        });
        // Read straight after the call and before any frame is stepped, so it tells whether the
        // screen opened at once.
        if (screenShown)
            *screenShown = GM().GetObject<game::UIAdStandIn>() != nullptr;
        // Steps until the caller hears something, with a limit of 300 frames of a thirtieth of a
        // second, or ten seconds of game time, so a lost callback fails the test instead of
        // hanging it.
        for (int frame = 0; frame < 300 && heard.empty(); ++frame)
            Step(1.f / 30.f);
        // Ten further frames give a repeated callback the chance to appear in the list, which the
        // callers check for a size of one.
        for (int frame = 0; frame < 10; ++frame)
            Step(1.f / 30.f);
        return heard;
    }
};

}

TEST_F(AdvertisingTest, EachEndOfARewardedVideoReachesTheCallerOnceWithItsState)
{
    struct Case {
        SettingData::kREWARDED_AD Outcome;
        kSTATE Heard;
        bool ScreenShown;
    };
    // Watched and closed-early videos both open the screen and differ in the state reported. A
    // video that fails to load reports Failed without opening it.
    for (const Case& c : { Case { SettingData::kREWARDED_AD::Watched, kSTATE::Rewarded, true },
             Case { SettingData::kREWARDED_AD::ClosedEarly, kSTATE::Cancel, true },
             Case { SettingData::kREWARDED_AD::FailedToLoad, kSTATE::Failed, false } }) {
        SCOPED_TRACE(engine::EnumName(c.Outcome));
        bool shown = false;
        auto heard = PlayRewarded(c.Outcome, &shown);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.Heard);
        EXPECT_EQ(shown, c.ScreenShown);
    }
}

TEST_F(AdvertisingTest, OnlyRewardedStatesPay)
{
    // Walks the members of the enum instead of a fixed list, so a state added later is expected
    // not to pay until this rule is changed along with it.
    for (const auto& member : engine::EnumMembers<kSTATE>()) {
        const auto state = kSTATE(member.Value);
        const bool pays = state == kSTATE::Rewarded || state == kSTATE::FreeRewarded;
        EXPECT_EQ(AppLovinManager::IsNotRewardState(state), !pays) << member.Name;
        // The extension form takes the manager as an argument and must agree with the static form
        // for each state.
        EXPECT_EQ(game::AppLovinManagerExtension::IsNotRewardState(AppLovinManager::Instance(), state), !pays) << member.Name;
    }
}

TEST_F(AdvertisingTest, TheOutcomeComesFromTheCommandLineThenTheSettings)
{
    game::PublisherSdk::RegisterOption();
    // Sets up both sources and returns the outcome chosen. An empty option leaves the key out of
    // the map altogether, which stands for a command line that does not mention it.
    auto outcomeWith = [&](const std::string& option, SettingData::kREWARDED_AD saved) {
        engine::AppOptions options;
        if (!option.empty())
            options.Extra["rewarded-ad"] = option;
        engine::AppOptions::SetCurrent(options);
        game::DataManager::Instance()->SettingData().REWARDED_AD = saved;
        return game::PublisherSdk::Outcome();
    };
    // The option and the saved setting disagree on purpose: "closed" must win over a saved
    // Watched, which proves the command line is asked first.
    EXPECT_EQ(outcomeWith("closed", SettingData::kREWARDED_AD::Watched), SettingData::kREWARDED_AD::ClosedEarly);
    EXPECT_EQ(outcomeWith("failed", SettingData::kREWARDED_AD::Watched), SettingData::kREWARDED_AD::FailedToLoad);
    EXPECT_EQ(outcomeWith("", SettingData::kREWARDED_AD::ClosedEarly), SettingData::kREWARDED_AD::ClosedEarly);
    engine::LogCapture log;
    // A word that is not recognised falls back to the saved setting, and the warning repeats the
    // word so a typing mistake can be found.
    EXPECT_EQ(outcomeWith("maybe", SettingData::kREWARDED_AD::FailedToLoad), SettingData::kREWARDED_AD::FailedToLoad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "--rewarded-ad maybe"));
}

TEST_F(AdvertisingTest, TheProgressIndicatorHearsAnAdvertisementStartAndEnd)
{
    std::vector<bool> busy;
    // The event is static and the listener refers to a local list, so the listener must be removed
    // before the test returns.
    auto id = game::UIBaseNetworkProgress::OnAdvertisingConnect.Add([&](bool b) { busy.push_back(b); });
    PlayRewarded(SettingData::kREWARDED_AD::Watched);
    game::UIBaseNetworkProgress::OnAdvertisingConnect.Remove(id);
    // One true followed by one false: the indicator must hear the end as well as the start, or it
    // would stay busy.
    EXPECT_EQ(busy, (std::vector<bool> { true, false }));
}

TEST_F(AdvertisingTest, InterstitialsAndBannersCompleteAtOnce)
{
    int closed = 0;
    AppLovinManager::Instance()->ShowInterstitial([&] { ++closed; });
    // No frame is stepped between the call and this check, so the callback has to run inside
    // ShowInterstitial.
    EXPECT_EQ(closed, 1);
    // An empty callback is accepted, so callers with nothing to do afterwards need not supply one.
    AppLovinManager::Instance()->ShowInterstitial({});
    EXPECT_FALSE(AppLovinManager::Instance()->IsReadyInterstitialAd());
    AppLovinManager::Instance()->ShowBanner();
    AppLovinManager::Instance()->HideBanner();
    EXPECT_EQ(GM().GetObject<game::UIAdStandIn>(), nullptr);
}

TEST_F(AdvertisingTest, OfferwallsRouteByProviderAndLanguage)
{
    using kFLAG = game::OfferwallSettingData::kFLAG_OFFERWALL;
    auto* offerwall = game::OfferwallManager::Instance();
    std::vector<int32_t> paid;
    // This provider answers immediately with an amount of 0.
    offerwall->ShowOfferwall(kFLAG::CARROT, [&](int32_t n) { paid.push_back(n); });
    // A flag value with no route calls nobody back, which is why the list still holds a single 0
    // below.
    offerwall->ShowOfferwall(kFLAG(64), [&](int32_t n) { paid.push_back(n); });
    EXPECT_EQ(paid, (std::vector<int32_t> { 0 }));
    offerwall->ShowOfferwall(kFLAG::TAPJOY, [&](int32_t n) { paid.push_back(n); });
    auto* tapjoy = game::TapjoyManager::Instance();
    // A balance of 0 does not use up the waiting callback. The 35 that follows pays and ends the
    // wait, so the second 35 adds nothing.
    tapjoy->OnGetCurrencyBalance(0);
    tapjoy->OnGetCurrencyBalance(35);
    tapjoy->OnGetCurrencyBalance(35);   // paid once
    EXPECT_EQ(paid, (std::vector<int32_t> { 0, 35 }));

    game::OfferwallSetting setting;
    game::SettingsInstance<game::OfferwallSetting>::Set(setting);
    EXPECT_TRUE(offerwall->GetOfferwallList().empty());
    // The first flag lists a provider for Korean and the second for the other language tried here.
    // TAPJOY shows in Korean, TNK in German and DT in both, in the order of the settings.
    setting.m_ListOfOfferwallSettingData = { { kFLAG::TAPJOY, true, false }, { kFLAG::TNK, false, true }, { kFLAG::DT, true, true } };
    game::SettingsInstance<game::OfferwallSetting>::Set(setting);
    UseLanguage("Korean");
    EXPECT_EQ(offerwall->GetOfferwallList(), (std::vector<kFLAG> { kFLAG::TAPJOY, kFLAG::DT }));
    UseLanguage("German");
    EXPECT_EQ(offerwall->GetOfferwallList(), (std::vector<kFLAG> { kFLAG::TNK, kFLAG::DT }));
    // Removes the settings set by this test, since the instance is shared beyond it.
    game::SettingsInstance<game::OfferwallSetting>::Set(std::nullopt);
}
