// The hint button of a timed choice with no hint left, as the game wires it at start-up: the character
// popup offers hints and the countdown stands still while it shows; an advertisement shows the hint
// only when watched; the shop opened from the offer holds the countdown until it is closed, and a hint
// bought there shows the hint at the next touch of the button.
#include "tests/story/ChoiceTestSupport.h"
#include "engine/assets/ResourceFolder.h"
#include "screens/TovinAdsShopItem.h"
#include "screens/UICharacterPopup.h"
#include "screens/UIItemPopup.h"
#include "screens/UITitle.h"
#include "story/UISelectTimer.h"
#include "story/UIShop.h"
#include "story_engine/VNTools.h"

using namespace choicetest;
using game::SettingData;
using game::UICharacterPopup;

namespace {

std::string Line(int index, const std::string& text, const std::string& extra = "", int branch = 0)
{
    return R"({"INDEX":)" + std::to_string(index) + R"(,"SCRIPT":{"ENGLISH":")" + text + R"(","SELECT_TYPE":)" + std::to_string(branch)
        + "}" + extra + "}";
}

/// Step 2: a choice of 3 seconds between an answer that raises Jiho's favour and one that does not.
const std::string kEpisode = "[" + Line(1, "hello") + "," + Line(2, "quick!", R"(,"SELECT":{"GROUP_CODE":30,"TIME_LIMIT":3})") + ","
    + Line(3, "smile", "", 1) + "," + Line(4, "smile branch", "", 1) + "," + Line(5, "shrug", "", 2) + "," + Line(6, "shrug branch", "", 2)
    + "," + Line(7, "the end") + "]";
const std::string kTable = R"([
  {"GROUP_CODE":30,"SELECT_INDEX":301,"BUTTON_INDEX":3,"REWARD":[{"TYPE":1,"ITEM_CODE":2,"QTY":5}]},
  {"GROUP_CODE":30,"SELECT_INDEX":302,"BUTTON_INDEX":5}
])";

class HintOfferTest : public ChoiceTest {
protected:
    void SetUp() override
    {
        ChoiceTest::SetUp();
        auto roots = engine::ResourceFolder::Roots();
        roots.push_back(std::filesystem::path(QUILLORY_BUILD_DIR) / "bundles/character");
        engine::ResourceFolder::SetRoots(roots);
        game::VNTools::ResourcePath = game::VNTools::kRESOURCE_PATH::ResourcesFolder;
        BuildAssembly();
        SignIn(kTable, 0, 0);
        Load(kEpisode, kTable);
        PlayFrom(2);
        m_Timer = game::UISelectTimer::Open();
        ASSERT_TRUE(m_Timer);
        ASSERT_TRUE(m_Select->m_RootOfHint->ActiveSelf());
    }
    void TearDown() override
    {
        game::VNTools::Initialization();
        ChoiceTest::TearDown();
    }
    /// Touches the hint button and returns the offer it opened.
    UICharacterPopup* TouchHint()
    {
        m_Select->OnTouchHint();
        return GM().GetObject<UICharacterPopup>();
    }
    /// Runs `n` frames and tells whether the countdown stood still through them.
    bool HeldFor(int n)
    {
        const float before = m_Timer->m_RemainTime;
        Frames(n);
        return m_Timer->m_RemainTime == before;
    }
    bool HintShown() { return Answer(301)->m_RootOfHintFace->ActiveInHierarchy(); }
    int Count(const std::string& sound) const { return int(std::count(m_Sounds.begin(), m_Sounds.end(), sound)); }

    game::UISelectTimer* m_Timer { nullptr };
};

}

TEST_F(HintOfferTest, TheOfferHoldsTheCountdownAndAWatchedAdvertisementShowsTheHint)
{
    auto* offer = TouchHint();
    ASSERT_TRUE(offer) << "no hint left: the character popup is pushed";
    ASSERT_EQ(offer->m_List.size(), 3u);
    EXPECT_TRUE(HeldFor(30));

    // Cancel: the offer closes and the countdown goes on, the hint button still there.
    offer->m_List[2]->OnTouch();
    EXPECT_FALSE(GM().HasKey<UICharacterPopup>());
    EXPECT_FALSE(HeldFor(3));
    EXPECT_TRUE(m_Select->m_RootOfHint->ActiveSelf());

    struct Case {
        SettingData::kREWARDED_AD Outcome;
        bool Shown;
    };
    for (Case c : { Case { SettingData::kREWARDED_AD::ClosedEarly, false }, Case { SettingData::kREWARDED_AD::FailedToLoad, false },
             Case { SettingData::kREWARDED_AD::Watched, true } }) {
        SCOPED_TRACE(engine::EnumName(c.Outcome));
        game::PublisherSdk::SetOutcome(c.Outcome);
        offer = GM().GetObject<UICharacterPopup>();
        if (!offer)
            offer = TouchHint();
        ASSERT_TRUE(offer);
        m_Sounds.clear();
        offer->m_List[0]->OnTouch();
        FramesUntil([&] { return !Music().IsPaused(); });
        EXPECT_FALSE(Music().IsPaused()) << "the music comes back whatever the advertisement did";
        EXPECT_EQ(HintShown(), c.Shown);
        EXPECT_EQ(Count("REWARD"), c.Shown ? 1 : 0);
        EXPECT_EQ(GM().HasKey<UICharacterPopup>(), !c.Shown) << "the offer stays until a hint is won";
        EXPECT_EQ(HeldFor(3), !c.Shown);
    }
    EXPECT_FALSE(m_Select->m_RootOfHint->ActiveSelf());
    EXPECT_FALSE(Answer(302)->m_RootOfHintFace->ActiveInHierarchy());
    EXPECT_EQ(Data().GetItemQty(201), 0) << "a hint won by advertisement is shown, not stored";
}

TEST_F(HintOfferTest, HintsBoughtInTheShopOfTheOfferShowTheHintWhenTheButtonIsTouchedAgain)
{
    auto* offer = TouchHint();
    ASSERT_TRUE(offer);
    offer->m_List[1]->OnTouch();
    EXPECT_FALSE(GM().HasKey<UICharacterPopup>());
    auto* shop = GM().GetObject<game::UIShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->OpenReason(), game::UIShop::kOPEN_RESAON::HintBuy);
    EXPECT_EQ(shop->ActiveTab(), game::ShopData::kTAB::Item);
    EXPECT_TRUE(HeldFor(30)) << "the shop opened for hints holds the countdown";

    game::PublisherSdk::SetOutcome(SettingData::kREWARDED_AD::Watched);
    auto* hints = shop->m_GridOfItem->GetNode()->Find("Hint10")->GetComponent<game::TovinAdsShopItem>();
    ASSERT_TRUE(hints);
    hints->OnTouch();
    FramesUntil([&] { return !Music().IsPaused(); });
    EXPECT_EQ(Data().GetItemQty(201), 10);
    // The gained-items popup says what the advertisement gave; the countdown still waits meanwhile.
    auto* gained = GM().GetObject<game::UIItemPopup>();
    ASSERT_TRUE(gained);
    EXPECT_EQ(gained->m_LabelOfItem->Text(), "Hints x10");
    EXPECT_TRUE(HeldFor(3));
    BackKey();
    EXPECT_FALSE(GM().HasKey<game::UIItemPopup>());
    BackKey();
    EXPECT_FALSE(GM().HasKey<game::UIShop>());
    EXPECT_FALSE(HeldFor(3)) << "back at the choice, the countdown goes on";
    EXPECT_FALSE(HintShown());

    EXPECT_FALSE(TouchHint()) << "with hints in hand there is nothing to offer";
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Data().GetItemQty(201), 9);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->ITEM[1].QTY, 9);
}
