// Answers of the game server that cannot be merged, sent by a real HTTP server on 127.0.0.1: text
// that is not JSON, a number beyond a double, a count beyond its 32-bit field, a member of the wrong
// type, a half-good answer. Each shows the protocol's error popup (the game's real popup, in
// English), takes the network overlay away, leaves the record in memory and in the store exactly as
// it was, calls nothing back and sends nothing again.
#include "../screens/ScreensFixture.h"
#include "engine/net/HttpClient.h"
#include "shell/UINetworkProgress.h"
#include "support/TestHttpServer.h"
#include <mutex>

namespace {

using engine::Json;
using game::NetworkManager;

struct AnswerCase {
    const char* Name;
    const char* Answer;
    /// Sends the request whose answer it is; `done` is its continuation.
    std::function<void(NetworkManager&, const std::function<void()>& done)> Send;
};

void UseHint(NetworkManager& network, const std::function<void()>& done) { network.ReqUseHint(done); }
void FinishMission(NetworkManager& network, const std::function<void()>& done)
{
    network.ReqFinishMission([done](game::DataManager::ItemQueue) { done(); });
}
void RewardSelect(NetworkManager& network, const std::function<void()>& done)
{
    network.ReqRewardSelect(3, [done](game::SelectRewardData) { done(); });
}

const AnswerCase kAnswerCases[] = {
    { "NotJson", R"({"ITEM":{"200":)", UseHint },
    { "NotAnObject", R"([{"NAME":"Mina"}])", UseHint },
    { "NumberBeyondADouble", R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":1e999}}})", UseHint },
    { "CountBeyondItsField", R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":3e9}}})", UseHint },
    { "WholeCountBeyondItsField", R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":3000000000}}})", UseHint },
    { "MemberOfTheWrongType", R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":"many"}}})", UseHint },
    { "KeyBeyondItsField", R"({"ITEM":{"4294967496":{"QTY":5}}})", UseHint },
    // The good part of an answer is not merged either.
    { "HalfGoodAnswer", R"({"NAME":"Mina","ITEM":{"200":{"QTY":5}},"STORY":{"ROUND":"two"}})", UseHint },
    { "GainedItemOfTheWrongType", R"({"OBTAIN_ITEM":{"200":{"QTY":"lots"}},"ITEM":{"200":{"QTY":150}}})", FinishMission },
    { "GainBeyondACount", R"({"OBTAIN_ITEM":{"200":{"QTY":-2147483648}},"ITEM":{"200":{"QTY":150}}})", FinishMission },
    { "ChoiceRewardOfTheWrongType", R"({"STORY":{"SELECT_REWARD":{"ITEM_CODE":"gem"}},"NAME":"Mina"})", RewardSelect },
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.Name; }

class MalformedAnswerTest : public screenstest::ScreensTest, public testing::WithParamInterface<AnswerCase> {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        User().NAME = "Ari";
        User().ITEM = { { .ITEM_CODE = 200, .QTY = 100 }, { .ITEM_CODE = 201, .QTY = 2 } };
        ASSERT_TRUE(Data().SaveUserData());
        m_Overlay = GM().Push<game::UINetworkProgress>(game::Constants::kPREFAB_UI_COMMON_NETWORK_PROGRESS);
        ASSERT_NE(m_Overlay, nullptr);
        m_Server.emplace([this](httplib::Server& server) {
            server.Post(R"(/api/(\w+))", [this](const httplib::Request&, httplib::Response& response) {
                std::lock_guard lock(m_Mutex);
                ++m_Requests;
                response.set_content(m_Answer, "application/json");
            });
        });
        Network().SetTransport(std::make_unique<game::HttpServerTransport>(m_Server->Url("")));
    }
    void TearDown() override
    {
        Network().SetTransport(nullptr);
        m_Server.reset();
        ScreensTest::TearDown();
    }

    NetworkManager& Network() { return *NetworkManager::Instance(); }
    int Requests()
    {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }
    void Frame()
    {
        engine::HttpClient::Poll();
        Step();
    }

    std::optional<test::TestHttpServer> m_Server;
    game::UINetworkProgress* m_Overlay { nullptr };
    std::mutex m_Mutex;
    std::string m_Answer;
    int m_Requests { 0 };
};

TEST_P(MalformedAnswerTest, ShowsTheErrorPopupAndLeavesTheRecordAsItWas)
{
    const AnswerCase& c = GetParam();
    {
        std::lock_guard lock(m_Mutex);
        m_Answer = c.Answer;
    }
    const game::UserData before = *Data().UserData();
    const std::list<int32_t> newIllustBefore = Data().ListOfNewIllust();
    const std::string stored = engine::PreferenceStore::Default()->GetString("UserData");
    int calls = 0;
    c.Send(Network(), [&] { ++calls; });
    EXPECT_TRUE(m_Overlay->GetNode()->ActiveSelf()) << "the overlay shows while the request is on its way";
    for (int i = 0; i < 2000 && !ShownPopup(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game::UIPopUp* popup = ShownPopup();
    ASSERT_NE(popup, nullptr) << "no popup told the player";
    EXPECT_EQ(popup->m_LabelText->Text(), Local(NetworkManager::kTEXT_REQUEST_FAILED));
    EXPECT_FALSE(m_Overlay->GetNode()->ActiveSelf());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*Data().UserData(), before);
    EXPECT_EQ(Data().ListOfNewIllust(), newIllustBefore);
    EXPECT_EQ(engine::PreferenceStore::Default()->GetString("UserData"), stored);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "NetworkManager") || m_Log.Contains(engine::LogLevel::Error, "ServerTransport"));

    // Confirmed, the popup goes; the request is not sent again, then or later.
    popup->m_ButtonList[0]->OnTouchButton();
    for (int i = 0; i < 30; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*Data().UserData(), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, MalformedAnswerTest, testing::ValuesIn(kAnswerCases),
    [](const auto& info) { return std::string(info.param.Name); });

}
