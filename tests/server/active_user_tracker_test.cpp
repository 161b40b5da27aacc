// The activity report: due only once ACTIVE_DT lies more than 59,999 ms back, sent as a form with the
// user identifier and the moment, never twice before the first completes, and never without a server.
#include "ServerFixture.h"
#include "server/ActiveUserTracker.h"
#include "server/FirebaseManager.h"

namespace {

using servertest::ServerTest;

game::ActiveUserTracker& Tracker() { return *game::ActiveUserTracker::Instance(); }

TEST_F(ServerTest, ActivityReportDueAfterAMinuteAndNeverTwiceAtOnce)
{
    game::UserData& user = *Data().UserData();
    const int64_t now = game::NetworkManager::GetCurrentTime();
    user.ACTIVE_DT = now - 59999;
    Tracker().CheckActiveTime();
    EXPECT_FALSE(Tracker().IsReporting());

    SetAnswer("OK");
    m_Hold = true;
    user.ACTIVE_DT = now - 60000;
    Tracker().CheckActiveTime();
    EXPECT_TRUE(Tracker().IsReporting());
    ASSERT_TRUE(Pump([&] { return !ReceivedRequests().empty(); }));
    // Still on its way: further checks send nothing.
    for (int i = 0; i < 5; ++i) {
        Tracker().CheckActiveTime();
        Frame();
    }
    EXPECT_EQ(user.ACTIVE_DT, now - 60000);
    m_Hold = false;
    ASSERT_TRUE(Pump([&] { return !Tracker().IsReporting(); }));
    Settle();
    const auto received = ReceivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Group, "active");
    EXPECT_EQ(received[0].ContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].Body, "UUID=" + game::FirebaseManager::GetUUID() + "&PACKET=" + std::to_string(now));
    EXPECT_EQ(user.ACTIVE_DT, now);
}

TEST_F(ServerTest, AFailedReportLeavesTheTimeSoTheNextCheckTriesAgain)
{
    SetAnswer("");
    game::UserData& user = *Data().UserData();
    user.ACTIVE_DT = 0;
    Tracker().CheckActiveTime();
    ASSERT_TRUE(Pump([&] { return !Tracker().IsReporting(); }));
    EXPECT_EQ(user.ACTIVE_DT, 0);
    SetAnswer("OK");
    Tracker().CheckActiveTime();
    ASSERT_TRUE(Pump([&] { return !Tracker().IsReporting(); }));
    EXPECT_EQ(ReceivedRequests().size(), 2u);
    EXPECT_NE(user.ACTIVE_DT, 0);
}

TEST_F(ServerTest, NoReportWithoutAServer)
{
    Network().SetTransport(std::make_unique<game::LocalServerTransport>());
    Data().UserData()->ACTIVE_DT = 0;
    Tracker().CheckActiveTime();
    EXPECT_FALSE(Tracker().IsReporting());
    Settle();
    EXPECT_TRUE(ReceivedRequests().empty());
}

}
