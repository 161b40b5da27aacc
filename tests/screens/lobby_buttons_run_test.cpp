// A headless run from the lobby through its own buttons, tapped where the player would tap them, with
// the clock pinned: the day's attendance opens by itself and is taken, the top bar's menu leads into
// the mail box where a mail is opened and claimed, and the navigation bar leads to the mission page
// where a mission is started and counts down second by second. The record changes once for each.
#include "WiredLobbyFixture.h"
#include "screens/MissionClock.h"
#include "screens/UIAttendance.h"
#include "screens/UICurrencySalePopUp.h"
#include "screens/UIItemPopup.h"
#include "screens/UILobby.h"
#include "screens/UILobbyNav.h"
#include "screens/UIMail.h"
#include "screens/UIMailPopup.h"
#include "screens/UIMailSlot.h"
#include "screens/UIMission.h"
#include "screens/UITopBar.h"
#include "server/NetworkManager.h"
#include <gtest/gtest.h>

using namespace lobbytest;

namespace {

constexpr int64_t kDay = 86400000;

class LobbyButtonsRunTest : public WiredLobbyTest {
protected:
    void SetUp() override
    {
        WiredLobbyTest::SetUp();
        UseTouchScreen();
        SetReturningReader(1);
        Data().UserData()->ATTENDANCE.DT = kNow - kDay;   // yesterday's attendance: today's is due
        game::MailData mail;
        mail.MAIL_ID = 71;
        mail.REWARD = { { .ITEM_CODE = 200, .QTY = 50 } };
        mail.LOCALIZATION = { { "English", "A gift from the harbour", "For the lanterns.", "" } };
        Data().UserData()->MAIL.push_back(mail);
    }
    /// Whole seconds of frames, in quarter seconds (exact in binary, so a second is a second).
    void Seconds(float seconds) { Frames(int(seconds * 4.f + 0.5f), 0.25f); }
    int32_t Gems() { return Data().GetItemQty(200); }
    std::string CashLabel() { return GM().GetObject<game::UITopBar>()->m_LabelOfCash->Text(); }
    /// Touches through the item popup until it is gone.
    void DismissItems()
    {
        for (int i = 0; i < 5 && GM().HasKey<game::UIItemPopup>(); ++i)
            BackKeyStep();
    }
    void BackKeyStep() { Step(1.f / 60.f, [] { engine::Input::FeedBackKey(); }); }
};

TEST_F(LobbyButtonsRunTest, AttendanceMailAndAMissionThroughTheLobbysButtons)
{
    ASSERT_NE(GM().Push<game::UILobby>(game::Constants::kPREFAB_UI_LOBBY), nullptr);
    Frames(5);

    // The day's attendance opens by itself and is taken with its button.
    auto* attendance = GM().GetObject<game::UIAttendance>();
    ASSERT_NE(attendance, nullptr) << "today's attendance is due";
    ASSERT_TRUE(attendance->m_Data);
    const int32_t attendanceGems = attendance->m_Data->REWARD.front().QTY;
    int32_t gems = Gems();
    ASSERT_TRUE(Tap("UIAttendance/Root/Window/Confirm"));
    EXPECT_FALSE(GM().HasKey<game::UIAttendance>());
    EXPECT_FALSE(Data().IsValidAttendance()) << "granted once today";
    EXPECT_EQ(Gems(), gems + attendanceGems);
    EXPECT_EQ(CashLabel(), std::to_string(Gems()));
    DismissItems();
    Frames(5);
    EXPECT_FALSE(GM().HasKey<game::UICurrencySalePopUp>()) << "no sale runs on this day: the popups close at once";
    ASSERT_TRUE(GM().IsTop<game::UILobby>());

    // The top bar's menu, its mail button (with the red dot of the unclaimed mail), the mail's row.
    auto* bar = GM().GetObject<game::UITopBar>();
    EXPECT_TRUE(bar->m_RootOfMailDot->ActiveSelf());
    ASSERT_TRUE(Tap("UITopbar/Bar/Front/MenuButton"));
    EXPECT_TRUE(bar->IsEnableMenu());
    Seconds(2);
    ASSERT_TRUE(Tap("UITopbar/Bar/Menu/Drop/Mail"));
    auto* box = GM().GetObject<game::UIMail>();
    ASSERT_NE(box, nullptr) << "the mail button opens the mail box";
    Frames(2);
    ASSERT_EQ(box->m_List.size(), 1u);
    ASSERT_TRUE(Tap(box->m_List[0]->GetNode(), "the mail's row"));
    auto* popup = GM().GetObject<game::UIMailPopup>();
    ASSERT_NE(popup, nullptr) << "the row opens the mail";
    gems = Gems();
    ASSERT_TRUE(Tap("UIMailPopup/Window/Button"));
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_NE(Data().UserData()->MAIL.front().OBTAIN_DT, 0) << "claimed";
    DismissItems();
    EXPECT_EQ(CashLabel(), std::to_string(Gems()));
    EXPECT_FALSE(bar->m_RootOfMailDot->ActiveSelf()) << "nothing left to claim";
    // Opened again, the claimed mail offers its deletion and grants nothing more.
    if (!GM().HasKey<game::UIMailPopup>()) {
        box = GM().GetObject<game::UIMail>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Tap(box->m_List[0]->GetNode(), "the claimed row"));
    }
    gems = Gems();
    ASSERT_TRUE(Tap("UIMailPopup/Window/Button"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(Data().UserData()->MAIL.empty()) << "the claimed mail is deleted";
    ASSERT_TRUE(Tap("UIMail/Board/Close"));
    EXPECT_FALSE(GM().HasKey<game::UIMail>());
    EXPECT_FALSE(bar->IsEnableMenu()) << "the mail entry closed the menu";

    // The navigation bar's mission button slides the strip to the mission page; its start button
    // starts the mission, which counts down once per whole second.
    ASSERT_TRUE(Tap("UILobbyNav/Bar/Mission"));
    Seconds(1);
    auto* nav = GM().GetObject<game::UILobbyNav>();
    EXPECT_EQ(nav->STATE(), game::lobby::kPAGE::Mission);
    auto* mission = GM().GetObject<game::UIMission>();
    ASSERT_NE(mission, nullptr);
    ASSERT_EQ(mission->m_State, 0);
    ASSERT_TRUE(Tap(mission->m_RootOfConfirmButton.Get(), "the mission's start button"));
    ASSERT_EQ(mission->m_State, 1) << "started";
    const int64_t end = Data().UserMissionData()->EDDT;
    ASSERT_GT(end, kNow);
    // Less than a second has passed since the start: the page still shows the whole seconds it began with.
    const int64_t left = (end - game::NetworkManager::GetCurrentTime() + 999) / 1000;
    EXPECT_EQ(mission->m_LabelOfMissionTimer->Text(), game::MissionClock::TimeText(left));
    for (int64_t second = 1; second <= 3; ++second) {
        Seconds(1);
        EXPECT_EQ(mission->m_LabelOfMissionTimer->Text(), game::MissionClock::TimeText(left - second)) << second;
    }
    EXPECT_FALSE(Data().IsCompleteMission());
    // Every screen found its pictures (the attendance character's face 0 is its plain body).
    for (const engine::LogEntry& entry : m_Log.Entries())
        EXPECT_NE(entry.Level, engine::LogLevel::Error) << entry.Message;
}

}
