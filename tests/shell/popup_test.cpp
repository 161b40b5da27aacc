// Popups: the back key as confirm or cancel, popups that ignore it, the escape and exit callbacks, the
// queue order of two popups, the button styles, and the missing button template.
#include "content/PacketManager.h"
#include "popup_fixture.h"
#include "shell/UINetworkProgress.h"

using namespace popuptest;
using game::UIPopUp;

namespace {

// Opens popups through PopupManager, closes them by the back key or by calling a button's
// OnTouchButton, and checks callbacks, sounds and what returns to the pools. The back key goes to
// the popup shown first, while ShownPopup() returns the newest active one, so a test with two
// popups has to fetch each right after showing it. Popups and buttons are reused, so nothing set
// for one showing may remain for the next.
TEST_F(PopupTest, YesNoButtonsCarryTheLocalLabelsAndStylesAndTheBackKeyCancels)
{
    int confirmed = 0, cancelled = 0;
    // The first callback belongs to confirm and the second to cancel, whereas the button list
    // starts with cancel on the left.
    Popups().ShowLocalYesNoPopup(1035, false, [&] { ++confirmed; }, [&] { ++cancelled; });
    UIPopUp* popup = ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_LabelText->Text(), "Do you want to quit the game?");
    ASSERT_EQ(popup->m_ButtonList.size(), 2u);
    auto& left = *popup->m_ButtonList[0];
    auto& right = *popup->m_ButtonList[1];
    EXPECT_EQ(left.m_ButtonLabelText->Text(), "Cancel");
    EXPECT_EQ(left.m_ButtonSprite->SpriteName(), "btn_cancel");
    EXPECT_LT(left.GetNode()->LocalPosition().x, 0);
    EXPECT_EQ(right.m_ButtonLabelText->Text(), "Confirm");
    EXPECT_EQ(right.m_ButtonSprite->SpriteName(), "btn_confirm");
    EXPECT_GT(right.GetNode()->LocalPosition().x, 0);
    EXPECT_EQ(m_Sounds, std::vector<std::string> { "TOASTSTING" });
    EXPECT_TRUE(GM().IsActivePopup());

    BackKey();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ((std::vector<std::string> { "TOASTSTING", "CANCEL" }), m_Sounds);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf()) << "back in its pool";
    EXPECT_FALSE(GM().IsActivePopup());
    EXPECT_EQ(Pools().IdleCount<UIPopUp>(), 1u);
    // Both buttons go back to a pool of their own, separate from the popup's.
    EXPECT_EQ(Pools().IdleCount<game::UIPopUpButton>(), 2u);
    BackKey();
    EXPECT_EQ(cancelled, 1) << "the escape callback runs once";
}

TEST_F(PopupTest, DontEscapePopupIgnoresTheBackKeyAndClosesByItsButton)
{
    int confirmed = 0;
    // ShowPopup with a number reads the bundle texts, so entry 5 has to be loaded before the popup
    // opens. The local calls use the text file loaded by the fixture.
    game::TextManager::Instance().LoadBundleTextFile(R"([{ "INDEX": 5, "SCRIPT": { "ENGLISH": "Saved." } }])");
    Popups().ShowPopup(5, true, [&] { ++confirmed; });
    UIPopUp* popup = ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_LabelText->Text(), "Saved.");
    BackKey();
    BackKey();
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(popup->GetNode()->ActiveSelf());
    ASSERT_EQ(popup->m_ButtonList.size(), 1u);
    // A lone button sits in the centre instead of to one side.
    EXPECT_EQ(popup->m_ButtonList[0]->GetNode()->LocalPosition().x, 0);
    popup->m_ButtonList[0]->OnTouchButton();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
    EXPECT_FALSE(popup->m_IsDontEscapeEvent) << "the next user of the pooled popup starts without it";
}

TEST_F(PopupTest, ExitRunsAfterThePopupIsBackInItsPoolAndMayOpenAnother)
{
    // 99 is a start value the pool never reaches here, so a callback that did not run would show.
    size_t idleWhenExit = 99;
    bool reopened = false;
    Popups().ShowExitYesNoPopup(7, [&] {
        // Counted inside the callback: 1 means the popup was already back in its pool, ready for
        // the popup opened on the next line.
        idleWhenExit = Pools().IdleCount<UIPopUp>();
        Popups().ShowLocalPopup(1035);
        reopened = ShownPopup() != nullptr;
    });
    UIPopUp* popup = ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_LabelText->Text(), "") << "a missing bundle text shows an empty message";
    popup->m_ButtonList[1]->OnTouchButton();
    EXPECT_EQ(idleWhenExit, 1u);
    EXPECT_TRUE(reopened);
    // One sound for each of the two openings.
    EXPECT_EQ((std::vector<std::string> { "TOASTSTING", "TOASTSTING" }), m_Sounds) << "the exit button plays no sound";
    EXPECT_TRUE(GM().IsActivePopup());
}

TEST_F(PopupTest, BackKeyAddressesThePopupShownFirstAndClosingTheNewerKeepsTheOlderQueued)
{
    std::vector<std::string> order;
    Popups().ShowPopup("first", false, [&] { order.push_back("first"); });
    // Fetched before the second popup opens, since afterwards ShownPopup() would return the newer
    // one.
    UIPopUp* first = ShownPopup();
    Popups().ShowPopup("second", false, [&] { order.push_back("second"); });
    UIPopUp* second = ShownPopup();
    ASSERT_TRUE(first && second && first != second);

    // The newer one closed by its button: the older one must still take the back key.
    second->m_ButtonList[0]->OnTouchButton();
    EXPECT_EQ(order, std::vector<std::string> { "second" });
    EXPECT_TRUE(GM().IsActivePopup());
    BackKey();
    EXPECT_EQ((std::vector<std::string> { "second", "first" }), order);
    EXPECT_FALSE(GM().IsActivePopup());

    Popups().ShowPopup("third", false, [&] { order.push_back("third"); });
    Popups().ShowPopup("fourth", false, [&] { order.push_back("fourth"); });
    // Only one popup takes the press; "fourth" stays open and its callback does not run.
    BackKey();
    EXPECT_EQ(order.back(), "third") << "the one shown first goes first";
}

TEST_F(PopupTest, BackKeyIsNotRoutedWhileTheNetworkOverlayIsActive)
{
    auto* overlay = GM().Push<game::UINetworkProgress>("Prefabs/UI/Common/UINetworkProgress");
    ASSERT_TRUE(overlay);
    int cancelled = 0;
    Popups().ShowYesNoPopup("Leave?", {}, [&] { ++cancelled; });
    game::PacketManager::OnConnect.Raise(true);
    // This press is dropped, not kept for later: after the overlay goes away the next press
    // cancels once, not twice.
    BackKey();
    EXPECT_EQ(cancelled, 0);
    game::PacketManager::OnConnect.Raise(false);
    BackKey();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(PopupTest, WithoutAButtonTemplateOrPoolTheButtonsAreLoggedAndSkipped)
{
    UIPopUp* popup = Pools().Pop<UIPopUp>();
    ASSERT_TRUE(popup);
    popup->m_ButtonPrefab.clear();
    popup->MainText(game::PopupText::Given("Hello"));
    popup->ButtonSetting(UIPopUp::kBUTTON_PLACE::One, game::PopupText::Given("OK"), 1, {});
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "You need UIPopUpButton prefab link to inspector."));
    EXPECT_TRUE(popup->m_ButtonList.empty());
    popup->Show();
    BackKey();
    EXPECT_FALSE(popup->GetNode()->ActiveSelf()) << "still closes by the back key";
    EXPECT_TRUE(Pools().HasKey<game::UIPopUpButton>()) << "disposing made the button pool from the default template";
}


TEST_F(PopupTest, EachButtonPlaceAndLabelSourceGivesItsPositionAndText)
{
    ASSERT_TRUE(game::TextManager::Instance().LoadBundleTextFile(R"([{ "INDEX": 7, "SCRIPT": { "ENGLISH": "Buy" } }])"));
    using Place = UIPopUp::kBUTTON_PLACE;
    struct Case {
        Place At;
        game::PopupText Label;
        std::string Expected;
    };
    const Case cases[] = {
        { Place::One, game::PopupText::Given("OK"), "OK" },
        { Place::Left, game::PopupText::Local(1000), "Confirm" },
        { Place::Right, game::PopupText::Bundle(7), "Buy" },
    };
    UIPopUp* popup = Pools().Pop<UIPopUp>();
    ASSERT_TRUE(popup);
    popup->m_OneButtonPos = { 0, -100, 0 };
    popup->m_TwoButtonPos = { { -120, -150, 0 }, { 120, -150, 0 } };
    for (const Case& c : cases)
        popup->ButtonSetting(c.At, c.Label, 1, {});
    ASSERT_EQ(popup->m_ButtonList.size(), std::size(cases));
    const engine::Vec3 expectedAt[] = { popup->m_OneButtonPos, popup->m_TwoButtonPos[0], popup->m_TwoButtonPos[1] };
    for (size_t i = 0; i < std::size(cases); ++i) {
        game::UIPopUpButton* button = popup->m_ButtonList[i].Get();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->m_ButtonLabelText->Text(), cases[i].Expected) << "button " << i;
        EXPECT_EQ(button->GetNode()->LocalPosition().x, expectedAt[i].x) << "button " << i;
        EXPECT_EQ(button->GetNode()->LocalPosition().y, expectedAt[i].y) << "button " << i;
    }
    popup->m_TwoButtonPos.resize(1);
    popup->ButtonSetting(Place::Right, game::PopupText::Given("Late"), 0, {});
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "UIPopUp::ButtonPos - the template gives 1 two-button positions, not 2"));
    EXPECT_EQ(popup->m_ButtonList.back()->GetNode()->LocalPosition().y, popup->m_OneButtonPos.y) << "a missing right place falls back to the middle";
    popup->Show();
    BackKey();
}

}
