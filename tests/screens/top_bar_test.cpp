// The top bar on the real template: counters that show the new quantity at once with a "+N" read
// from the label, changes of the record that reach the bar only through notifications, the menu and
// its back key, the mail and settings doors.
#include "LobbyFixture.h"
#include "content/UIAssetDirection.h"
#include "screens/UITopBar.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

class TopBarTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        m_Bar = GM().Push<game::UITopBar>(game::Constants::kPREFAB_UI_COMMON_TOP_BAR);
        ASSERT_NE(m_Bar, nullptr);
    }
    /// The "+N" effects showing now, by their quantity text.
    std::vector<std::string> Effects() const
    {
        std::vector<std::string> shown;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* e = n->GetComponent<game::UIAssetDirection>(); e && n->ActiveInHierarchy())
                shown.push_back(e->m_LabelQty->Text());
            for (size_t i = 0; i < n->ChildCount(); ++i)
                walk(n->Child(i));
        };
        walk(m_UIRoot);
        return shown;
    }
    game::UITopBar* m_Bar { nullptr };
};

TEST_F(TopBarTest, CountersStartAtTheOwnedQuantitiesWithoutEffect)
{
    EXPECT_EQ(m_Bar->m_LabelOfCash->Text(), std::to_string(Data().GetItemQty(200)));
    EXPECT_EQ(m_Bar->m_LabelOfHint->Text(), std::to_string(Data().GetItemQty(201)));
    EXPECT_TRUE(Effects().empty());
    EXPECT_FALSE(m_Bar->IsTopCheckable);
    EXPECT_FALSE(m_Bar->IsEscapeEvent);
}

TEST_F(TopBarTest, ACounterShowsTheNewQuantityAtOnceAndFliesTheDifference)
{
    struct Case {
        const char* Shown;
        int32_t Gain;
        std::vector<std::string> Effects;
    };
    const int32_t owned = Data().GetItemQty(200);
    const Case cases[] = {
        { nullptr, 50, { "50" } },   // the label showed the old quantity
        { nullptr, 0, {} },          // nothing changed: no effect, no new text
        { "garbled", 25, {} },       // a label that does not read as a number is simply set
    };
    int32_t expected = owned;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown ? c.Shown : "owned");
        Frames(90);   // the effects of the case before are over
        if (c.Shown)
            m_Bar->m_LabelOfCash->SetText(c.Shown);
        const int builds = m_Bar->m_LabelOfCash->TextureBuilds();
        if (c.Gain != 0)
            ASSERT_TRUE(Data().AddItem(200, c.Gain));   // the bar is told, nobody calls it here
        else
            GM().Notify<game::UITopBar>(game::UITopBar::kNOTIFY::UpdateCash);
        expected += c.Gain;
        EXPECT_EQ(m_Bar->m_LabelOfCash->Text(), std::to_string(expected));
        EXPECT_EQ(Effects(), c.Effects);
        if (c.Gain == 0)
            EXPECT_EQ(m_Bar->m_LabelOfCash->TextureBuilds(), builds);
    }
}

TEST_F(TopBarTest, TheNextUpdateReadsTheDifferenceFromWhatTheLabelShows)
{
    m_Bar->m_LabelOfHint->SetText("100");
    const int32_t owned = Data().GetItemQty(201);
    ASSERT_TRUE(Data().AddItem(201, 150 - owned));
    EXPECT_EQ(m_Bar->m_LabelOfHint->Text(), "150");
    EXPECT_EQ(Effects(), std::vector<std::string>({ "50" }));
    Frames(90);   // the effect is over and back in its pool
    ASSERT_TRUE(Data().SpendItem(201, 30));
    EXPECT_EQ(m_Bar->m_LabelOfHint->Text(), "120");
    EXPECT_EQ(Effects(), std::vector<std::string>({ "-30" }));
}

TEST_F(TopBarTest, TheMenuOpensTakesTheBackKeyAndCloses)
{
    engine::Node* menu = m_Bar->m_RootOfDropdownMenu.Get();
    m_Bar->OnTouchMenu();
    EXPECT_TRUE(m_Bar->IsEnableMenu());
    EXPECT_TRUE(m_Bar->IsEscapeEvent);
    EXPECT_TRUE(m_Bar->m_RootOfOverGround->ActiveSelf());
    EXPECT_EQ(GM().GetTopLayer(), m_Bar);
    Frames(10);
    const float halfway = menu->LocalPosition().y;
    EXPECT_LT(halfway, -20.f);
    EXPECT_GT(halfway, game::UITopBar::kMENU_OPEN_POS.y);   // eased towards the goal, never snapped
    Step(1.f / 60.f, [] { engine::Input::FeedBackKey(); });
    EXPECT_FALSE(m_Bar->IsEnableMenu());
    EXPECT_FALSE(m_Bar->m_RootOfOverGround->ActiveSelf());
    EXPECT_FALSE(m_Bar->IsTopCheckable);
    Frames(150);
    EXPECT_GT(menu->LocalPosition().y, halfway);
    EXPECT_FALSE(menu->ActiveSelf()) << "the card stays after its closing slide";
    EXPECT_EQ(std::count(m_Sounds.begin(), m_Sounds.end(), "CONFIRM"), 2);
}

TEST_F(TopBarTest, ButtonsOpenTheirScreens)
{
    m_Bar->OnTouchMail();
    m_Bar->OnTouchSetting();
    m_Bar->OnTouchCash();
    EXPECT_EQ(m_Doors, std::vector<std::string>({ "OpenScreen:UIMail", "OpenScreen:UISetting", "OpenShop:ShowItem" }));
    m_Bar->Notify(game::UITopBar::kNOTIFY::ShowSettingButton);
    EXPECT_TRUE(m_Bar->m_RootOfSettingButton->ActiveSelf());
    EXPECT_FALSE(m_Bar->m_RootOfMenuButton->ActiveSelf());
}

TEST_F(TopBarTest, MailDotsFollowTheUnobtainedMail)
{
    EXPECT_FALSE(m_Bar->m_RootOfMailDot->ActiveSelf());
    game::MailData mail;
    mail.MAIL_ID = 7;
    mail.EDDT = kNow + 86400000;
    mail.REWARD.push_back({ 200, 5 });
    Data().UserData()->MAIL.push_back(mail);
    GM().NotifyAll(game::UITopBar::kNOTIFY::UpdateNewMail);
    EXPECT_EQ(m_Bar->m_RootOfMailDot->ActiveSelf(), Data().HasNotObtainMail());
    EXPECT_EQ(m_Bar->m_RootOfNoticeDot->ActiveSelf(), Data().HasNotObtainMail());
}

}
