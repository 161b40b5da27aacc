// The shop opened for each of its reasons keeping its tab and answering the choice timer's question,
// the gained-items popup stepping through its queue, the episode reward popup paying only what was
// earned, and the ending illustration returning to the title.
#include "tests/story/ChoiceTestSupport.h"
#include "MetaTestLinks.h"
#include "screens/TovinAdsShopItem.h"
#include "screens/UIEndingIllust.h"
#include "screens/UIItemPopup.h"
#include "services/UIAdStandIn.h"
#include "shell/UIFade.h"
#include "story/UIEpisodeRewardPopup.h"
#include "story/UIShop.h"

using namespace choicetest;
using game::UIShop;
using kTAB = game::ShopData::kTAB;
using kREASON = UIShop::kOPEN_RESAON;

namespace {

class ShopAndPopupsTest : public ChoiceTest {
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        // Each test starts with 5 gems, the base of the sums below: 5 + 200 = 205 for the shop
        // offer and 5 + 60 = 65 for the episode reward.
        SignIn("[]", 5, 0);
    }
    // Looked up at each call and not kept, because the cases close one shop and push another.
    UIShop* Shop() { return GM().GetObject<UIShop>(); }
    // Counts since the last clear of m_Sounds, so a test clears the list just before the action it
    // wants to measure.
    int Count(const std::string& sound) const { return int(std::count(m_Sounds.begin(), m_Sounds.end(), sound)); }
};

}

TEST_F(ShopAndPopupsTest, TheShopOpenedForEachReasonKeepsItsTabAndItsReason)
{
    struct Case {
        const char* Opener;
        std::function<void()> Open;
        kTAB Tab;
        kREASON Reason;
    };
    // Builds an opener that pushes the shop and then sends the notes in order. The notes are
    // captured by value because the opener runs later, when the argument is gone.
    auto push = [this](std::vector<UIShop::kNOTIFY> notes) {
        return [this, notes] {
            GM().Push<UIShop>(game::Constants::kPREFAB_UI_SHOP);
            for (auto n : notes)
                GM().Notify<UIShop>(n);
        };
    };
    // ShowPackage is expected to end on the Item tab. In this table only the note for a tab touch
    // leads to the Package tab.
    const Case cases[] = {
        { "a currency counter", push({ UIShop::kNOTIFY::ShowItem }), kTAB::Item, kREASON::Unknown },
        { "the hint offer", push({ UIShop::kNOTIFY::ShowPackage, UIShop::kNOTIFY::ReasonForHintBuy }), kTAB::Item, kREASON::HintBuy },
        { "an event popup", push({ UIShop::kNOTIFY::ShowPackage }), kTAB::Item, kREASON::Unknown },
        { "a tab of the lobby", push({ UIShop::kNOTIFY::ReasonForTabTouch }), kTAB::Package, kREASON::TabTouch },
        { "a shortage of gems", [] { UIShop::OpenForShortage(200); }, kTAB::Item, kREASON::Unknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Opener);
        // Cleared before opening, so the first sound in the list is the one the opening made.
        m_Sounds.clear();
        c.Open();
        ASSERT_TRUE(Shop());
        EXPECT_EQ(m_Sounds.front(), "SHOP");
        EXPECT_EQ(Shop()->ActiveTab(), c.Tab);
        EXPECT_EQ(Shop()->m_GridOfItem->GetNode()->ActiveSelf(), c.Tab == kTAB::Item);
        EXPECT_EQ(Shop()->m_SpriteOfItemTabOn->ActiveSelf(), c.Tab == kTAB::Item);
        EXPECT_EQ(Shop()->m_SpriteOfPackageTabOn->ActiveSelf(), c.Tab == kTAB::Package);
        // The timer's question: true exactly for the reason it was opened for.
        for (kREASON r : { kREASON::Unknown, kREASON::HintBuy, kREASON::TabTouch })
            EXPECT_EQ(GM().CheckResult<UIShop>(r), r == c.Reason) << engine::EnumName(r);
        // Frames and a second notification of the same tab keep the tab (and play no second tab sound).
        Frames(5);
        m_Sounds.clear();
        // On the Package tab the repeat is UpdatePosition, as ShowPackage ends on the Item tab in
        // the cases above.
        GM().Notify<UIShop>(c.Tab == kTAB::Item ? UIShop::kNOTIFY::ShowItem : UIShop::kNOTIFY::UpdatePosition);
        EXPECT_EQ(Shop()->ActiveTab(), c.Tab == kTAB::Item ? kTAB::Item : kTAB::Package);
        EXPECT_EQ(Count("CONFIRM"), 0);
        // Closes the shop, so the next case opens a new one and inherits neither tab nor reason.
        BackKey();
        EXPECT_FALSE(GM().HasKey<UIShop>());
        EXPECT_EQ(m_Sounds.back(), "CANCEL");
    }
}

TEST_F(ShopAndPopupsTest, TabTouchesSwitchOnceAndTheAdvertisedOffersPayOnlyWhenWatched)
{
    GM().Push<UIShop>(game::Constants::kPREFAB_UI_SHOP);
    m_Sounds.clear();
    // The second touch of the same tab must be silent. The sounds are not cleared between the
    // tabs, so the count goes from 1 after the Item tab to 2 after the Package tab.
    Shop()->OnTouchItemTab();
    Shop()->OnTouchItemTab();
    EXPECT_EQ(Count("CONFIRM"), 1);
    Shop()->OnTouchPackageTab();
    Shop()->OnTouchPackageTab();
    EXPECT_EQ(Count("CONFIRM"), 2);
    EXPECT_EQ(Shop()->ActiveTab(), kTAB::Package);

    struct Case {
        game::SettingData::kREWARDED_AD Outcome;
        // The balance after the case, not the amount gained.
        int32_t Gems;
    };
    // The balance is not reset between the cases, so the paying outcome comes last: 5, 5, then 5 +
    // 200 = 205.
    for (Case c : { Case { game::SettingData::kREWARDED_AD::ClosedEarly, 5 }, Case { game::SettingData::kREWARDED_AD::FailedToLoad, 5 },
             Case { game::SettingData::kREWARDED_AD::Watched, 205 } }) {
        SCOPED_TRACE(engine::EnumName(c.Outcome));
        game::PublisherSdk::SetOutcome(c.Outcome);
        // The touches above left the shop on the Package tab, while the offer sits in the grid of
        // the Item tab.
        Shop()->OnTouchItemTab();
        auto* offer = Shop()->m_GridOfItem->GetNode()->Find("Gem200")->GetComponent<game::TovinAdsShopItem>();
        ASSERT_TRUE(offer);
        m_Sounds.clear();
        offer->OnTouch();
        // Music that is no longer paused is taken as the end of the advertisement; the balance is
        // read only after that.
        FramesUntil([&] { return !Music().IsPaused(); });
        EXPECT_EQ(Gems(), c.Gems);
        // The saved record must agree with the one in memory, so a payment that was not stored
        // would fail here.
        EXPECT_EQ(Saved()->ITEM.front().QTY, c.Gems);
        EXPECT_EQ(Count("REWARD"), c.Gems > 5 ? 1 : 0);
    }
    const std::vector<std::pair<int32_t, int32_t>> package1 { { 210, 1 }, { 211, 1 }, { 212, 1 }, { 213, 1 } };
    // The package is checked through its list of grants, as pairs of item code and quantity,
    // without being bought.
    EXPECT_EQ(game::TovinAdsShopItem::Grants(game::TovinAdsShopItem::kADS_ITEM::Package1), package1);
}

TEST_F(ShopAndPopupsTest, TheItemPopupShowsEachItemAndClosesAfterTheLast)
{
    auto* popup = GM().Push<game::UIItemPopup>(game::Constants::kPREFAB_UI_COMMON_ITEM_POPUP);
    ASSERT_TRUE(popup);
    std::queue<game::ItemQtyData> queue;
    queue.push({ .ITEM_CODE = 200, .QTY = 50 });
    queue.push({ .ITEM_CODE = 201, .QTY = 3 });
    queue.push({ .ITEM_CODE = 210, .QTY = 1 });
    m_Sounds.clear();
    // Shows the first item at once and plays the reward sound, before any touch.
    popup->UpdateUI(queue);
    EXPECT_EQ(popup->m_LabelOfItem->Text(), "Gems x50");
    EXPECT_EQ(popup->m_SpriteOfIcon->SpriteName(), "200");
    EXPECT_EQ(m_Sounds, std::vector<std::string> { "REWARD" });
    TapAt({ 360, 900 });   // anywhere on the popup
    EXPECT_EQ(popup->m_LabelOfItem->Text(), "Hints x3");
    // The back key counts as a touch here: it moves on to the next item and closes the popup only
    // after the last.
    BackKey();
    EXPECT_EQ(popup->m_LabelOfItem->Text(), "Lamp Oil x1");
    EXPECT_EQ(popup->m_SpriteOfIcon->SpriteName(), "210");
    BackKey();
    EXPECT_FALSE(GM().HasKey<game::UIItemPopup>()) << "three items, three touches";

    // The first popup is closed by now, so the empty queue gets a new one.
    popup = GM().Push<game::UIItemPopup>(game::Constants::kPREFAB_UI_COMMON_ITEM_POPUP);
    ASSERT_TRUE(popup);
    popup->UpdateUI({});
    EXPECT_FALSE(GM().HasKey<game::UIItemPopup>()) << "an empty queue closes at once";
}

TEST_F(ShopAndPopupsTest, TheEpisodeRewardPopupPaysOnlyWhatWasEarned)
{
    // Set before the popup is opened, because its title is built from this number.
    Data().UserStoryData()->REWARD_SCENE_NUMBER = 3;
    ASSERT_TRUE(Data().SaveUserData());
    auto open = [this] { return GM().Push<game::UIEpisodeRewardPopup>(game::Constants::kPREFAB_UI_POPUP_EPISODE_REWARD_POPUP); };
    auto* popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_LabelOfTitle->Text(), "Episode 3 cleared!");
    // Confirming offers 20 and the advertisement 60, so the watched case below must add 60 to the
    // 5 gems held.
    EXPECT_EQ(popup->m_LabelOfConfirm->Text(), "Get 20");
    EXPECT_EQ(popup->m_LabelOfAdButton->Text(), "Watch and get 60");
    EXPECT_FALSE(popup->m_RootOfConfirmButton->ActiveSelf());
    Frames(70);
    EXPECT_TRUE(popup->m_RootOfConfirmButton->ActiveSelf()) << "shown after its delay";

    // A closed advertisement: nothing, no reward sound, the popup stays.
    game::PublisherSdk::SetOutcome(game::SettingData::kREWARDED_AD::ClosedEarly);
    m_Sounds.clear();
    popup->OnTouchAd();
    // Waits for the advertisement to leave the screen, then runs three more frames so that a late
    // payment or a late closing would still be caught.
    FramesUntil([&] { return !GM().IsActive<game::UIAdStandIn>(); });
    Frames(3);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Count("REWARD"), 0);
    ASSERT_TRUE(GM().HasKey<game::UIEpisodeRewardPopup>());

    game::PublisherSdk::SetOutcome(game::SettingData::kREWARDED_AD::Watched);
    popup->OnTouchAd();
    // After a watched advertisement the popup closes by itself, with no touch on the confirm
    // button, and the gems are counted then.
    FramesUntil([&] { return !GM().HasKey<game::UIEpisodeRewardPopup>(); });
    EXPECT_EQ(Gems(), 65);
    EXPECT_EQ(Saved()->ITEM.front().QTY, 65);
    EXPECT_EQ(Count("REWARD"), 1);
}

TEST_F(ShopAndPopupsTest, TheEndingIllustrationReturnsToTheTitle)
{
    int returned = 0;
    metatest::MetaTestLinks links;
    links.m_ReturnToTitle = [&] { ++returned; };
    auto* ending = GM().Push<game::UIEndingIllust>(game::Constants::kPREFAB_UI_ENDING_ILLUST);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->IllustPath(2), "Textures/Illust/cg_jiho_ending");
    EXPECT_EQ(ending->IllustPath(3), "Textures/Illust/cg_ian_ending");
    EXPECT_EQ(ending->IllustPath(9), "");
    m_Log.Clear();
    ending->UpdateUI(9, "EP_NOBODY_END");
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "no ending illustration for character 9"));
    ending->OnTouchConfirm();
    EXPECT_TRUE(GM().HasKey<game::UIFade>());
    EXPECT_EQ(returned, 0) << "after the fade";
    FramesUntil([&] { return returned > 0; });
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(GM().HasKey<game::UIEndingIllust>());

    // The player character's ending has no picture: straight to the title.
    ending = GM().Push<game::UIEndingIllust>(game::Constants::kPREFAB_UI_ENDING_ILLUST);
    ASSERT_TRUE(ending);
    ending->UpdateUI(1, "EP_PRO_END");
    EXPECT_EQ(returned, 2);
    EXPECT_FALSE(GM().HasKey<game::UIEndingIllust>());
}
