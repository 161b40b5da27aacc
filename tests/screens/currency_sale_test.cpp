// The event popups of the sale-event table: entries outside their window are skipped, a shop entry
// opens the shop and the sequence goes on with the next entry when it closes, the back key skips, and
// the whole sequence is shown at most once per run.
#include "LobbyFixture.h"
#include "screens/UICurrencySalePopUp.h"
#include <gtest/gtest.h>

using namespace lobbytest;
using game::UICurrencySalePopUp;

namespace {

// kNow is 2026-05-04: the first and last entries run then, the middle one is over.
const char* kEvents = R"([
  { "ACTION": { "TYPE": 2, "VALUE": "" }, "POPUP_SCRIPT": { "TITLE": 8301, "SUB": 8302 }, "TIMER": true,
    "UNIXTIME": { "STDT": 1777593600000, "EDDT": 1778111999000 }, "IMAGE_NAME": "sale_winter", "BUTTON_TEXT": 8303 },
  { "ACTION": { "TYPE": 2, "VALUE": "" }, "POPUP_SCRIPT": { "TITLE": 8301, "SUB": 8302 }, "TIMER": false,
    "UNIXTIME": { "STDT": 1700000000000, "EDDT": 1700000001000 }, "IMAGE_NAME": "sale_winter", "BUTTON_TEXT": 8303 },
  { "ACTION": { "TYPE": 1, "VALUE": "CARROT" }, "POPUP_SCRIPT": { "TITLE": 8301, "SUB": 8302 }, "TIMER": false,
    "UNIXTIME": { "STDT": 1777593600000 }, "IMAGE_NAME": "sale_winter", "BUTTON_TEXT": 8303 }
])";

class CurrencySaleTest : public LobbyTest {
protected:
    std::map<game::kTABLE, std::string> ReplacedTables() const override { return { { game::kTABLE::CURRENCYSALE, m_Table } }; }
    UICurrencySalePopUp* Open() { return GM().Push<UICurrencySalePopUp>(game::Constants::kPREFAB_UI_COMMON_CURRENCY_SALE_POPUP); }
    std::string m_Table { kEvents };
};

TEST_F(CurrencySaleTest, AShopEntryLeadsToTheShopAndTheNextEntryFollows)
{
    UICurrencySalePopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Index(), 0u);
    EXPECT_TRUE(popup->m_LabelOfEventTime->Enabled());
    EXPECT_EQ(popup->m_LabelOfEventTime->Text(), game::TextManager::Instance().GetBundleText(1624) + " 05.01 ~ 05.06");
    EXPECT_EQ(popup->m_RootOfConfirmButton->LocalPosition().y, popup->m_PosOfButtonDefault.y);

    popup->OnTouchConfirm();
    EXPECT_TRUE(Opened("OpenShop:ShowPackage"));
    EXPECT_FALSE(GM().HasKey<UICurrencySalePopUp>());
    ASSERT_TRUE(m_LastClosed);
    m_LastClosed();   // the shop closes
    popup = GM().GetObject<UICurrencySalePopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Index(), 2u) << "the next entry running now, not the same one";
    EXPECT_FALSE(popup->m_LabelOfEventTime->Enabled());
    EXPECT_EQ(popup->m_RootOfConfirmButton->LocalPosition().y, popup->m_PosOfButtonNoShowTimer.y);

    popup->OnEscapeEvent();   // past the end: closed, and never again in this run
    EXPECT_FALSE(GM().HasKey<UICurrencySalePopUp>());
    EXPECT_TRUE(UICurrencySalePopUp::kIS_SHOW);
    Open();
    EXPECT_FALSE(GM().HasKey<UICurrencySalePopUp>());
}

TEST_F(CurrencySaleTest, AnOfferwallOfAnotherProviderIsSkipped)
{
    UICurrencySalePopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnEscapeEvent();
    ASSERT_EQ(popup->Index(), 2u);
    popup->OnTouchConfirm();
    EXPECT_FALSE(GM().HasKey<UICurrencySalePopUp>());
    EXPECT_TRUE(UICurrencySalePopUp::kIS_SHOW);
}

class PastEventsTest : public CurrencySaleTest {
protected:
    void SetUp() override
    {
        m_Table = R"([ { "ACTION": { "TYPE": 2, "VALUE": "" }, "POPUP_SCRIPT": { "TITLE": 8301, "SUB": 8302 },
            "UNIXTIME": { "STDT": 1700000000000, "EDDT": 1700000001000 }, "IMAGE_NAME": "x", "BUTTON_TEXT": 8303 } ])";
        CurrencySaleTest::SetUp();
    }
};

TEST_F(PastEventsTest, EventsOutsideTheirPeriodsCloseThePopupAtOnce)
{
    Open();
    EXPECT_FALSE(GM().HasKey<UICurrencySalePopUp>());
    EXPECT_TRUE(UICurrencySalePopUp::kIS_SHOW);
}

}
