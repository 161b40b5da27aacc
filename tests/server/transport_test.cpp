// The transport against a real HTTP server on 127.0.0.1: an answer, a malformed answer, a refused
// connection and a stall past a short time-out each end in exactly one outcome; and with no server
// configured the two requests a local game sends are answered on the device.
#include "ServerFixture.h"
#include "data/MailRules.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "server/DataUploader.h"

namespace {

using servertest::ServerTest;

/// Every outcome a request reached its callback with.
struct Outcomes {
    // Each pair is the answer and its error flag, in the order the callbacks ran, so the size
    // tells one outcome from two.
    std::vector<std::pair<engine::Json, bool>> Calls;
    // The returned function keeps a pointer to this object and appends to it, so the object must
    // stay alive and in place until the request can no longer answer.
    game::NetworkManager::ResponseCallback Callback()
    {
        return [this](engine::Json response, bool isError) { Calls.emplace_back(std::move(response), isError); };
    }
};

// One row of the parameterised test: where the request goes, what the server would answer, and
// whether that must end as an error.
struct TransportCase {
    const char* Name;
    /// The group to send to ("stall" never answers), or a refused port.
    std::string Group;
    // Raw body text given to the server before the request. The refused and stalled rows use "{}",
    // which is a well-formed object, so their error cannot be blamed on the body.
    std::string Answer;
    bool Refused;
    bool IsError;
};

void PrintTo(const TransportCase& c, std::ostream* os) { *os << c.Name; }

class TransportCaseTest : public ServerTest, public testing::WithParamInterface<TransportCase> { };

// Sends one request per row and checks both how many outcomes arrive and what the outcome holds.
TEST_P(TransportCaseTest, EachRequestEndsInExactlyOneOutcome)
{
    const TransportCase& c = GetParam();
    SetAnswer(c.Answer);
    // A short stall limit, so the silent server is given up on quickly.
    engine::HttpClient::SetTimeouts(2.0, 1);
    // Swaps in a transport aimed at a loopback port with no listener, so the connection itself
    // fails and the fixture's server is not involved.
    if (c.Refused)
        Network().SetTransport(std::make_unique<game::HttpServerTransport>("http://127.0.0.1:" + std::to_string(test::UnusedPort())));
    // Capturing has to begin before the request is sent, or the error line checked below could be
    // missed.
    engine::LogCapture log;
    Outcomes outcomes;
    Network().Request(c.Group, game::NetworkManager::GetDefaultNode(1), outcomes.Callback());
    // Waits for the first callback and aborts the test if none comes, since the checks below read
    // Calls[0].
    ASSERT_TRUE(Pump([&] { return !outcomes.Calls.empty(); }));
    // Settling before the count leaves room for a second callback to show up; counting straight
    // after the wait would miss it.
    Settle();
    ASSERT_EQ(outcomes.Calls.size(), 1u);
    EXPECT_EQ(outcomes.Calls[0].second, c.IsError);
    if (c.IsError) {
        // A failed request hands its caller a null value rather than the text that could not be
        // used.
        EXPECT_TRUE(outcomes.Calls[0].first.is_null());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ServerTransport - "));
    } else {
        // Both sides are compared as parsed values, so spacing in the answer does not matter.
        EXPECT_EQ(outcomes.Calls[0].first, engine::Json::parse(c.Answer));
    }
}

// The bad answers fail at different points: a text cut off after the colon does not parse, [1,2]
// parses but is not an object, and an empty body holds no value at all. Each must still end as one
// error.
INSTANTIATE_TEST_SUITE_P(Transport, TransportCaseTest,
    testing::Values(TransportCase { "Answer", "user", R"({"NAME":"Mina","ITEM":{}})", false, false },
        TransportCase { "AnswerNotJson", "user", "{\"NAME\":", false, true },
        TransportCase { "AnswerNotAnObject", "user", "[1,2]", false, true },
        TransportCase { "EmptyAnswer", "user", "", false, true },
        TransportCase { "RefusedConnection", "user", "{}", true, true },
        TransportCase { "StallPastTheTimeOut", "stall", "{}", false, true }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ServerTest, BodiesArePostedAsJsonToTheirGroupWithTheSignerHeaders)
{
    // The base address is built with a bare slash, yet the path handed to the signer is expected
    // as /api/mail, with no doubled slash.
    auto transport = std::make_unique<game::HttpServerTransport>(m_Server->Url("/"));
    std::string signedPath, signedBody;
    // The signer receives views, so the path and body are copied into strings for the checks after
    // the request. It also captures those strings by reference, which is why they are declared
    // outside it.
    transport->SetSigner([&](std::string_view path, std::string_view body) {
        signedPath = path;
        signedBody = body;
        return engine::HttpFields { { "X-Quillory-Signature", "sig-of-body" } };
    });
    Network().SetTransport(std::move(transport));
    Outcomes outcomes;
    Network().Request("mail", game::NetworkManager::MakeChildNode("MAIL_ID", "5"), outcomes.Callback());
    ASSERT_TRUE(Pump([&] { return !outcomes.Calls.empty(); }));
    const auto received = ReceivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Group, "mail");
    EXPECT_EQ(received[0].ContentType, "application/json");
    // The id was passed as text, so it stays a quoted string in the body and does not become a
    // number.
    EXPECT_EQ(received[0].Body, R"({"MAIL_ID":"5"})");
    EXPECT_EQ(received[0].Signature, "sig-of-body");
    EXPECT_EQ(signedPath, "/api/mail");
    // The signer must see exactly the bytes that are posted; if the body were built again after
    // signing, the signature could stop matching.
    EXPECT_EQ(signedBody, received[0].Body);
}

// An unreadable answer to a hint request must leave the record alone, skip the caller's callback
// and cause no second request.
TEST_F(ServerTest, AFailedRequestIsNotSentAgain)
{
    SetAnswer("not json");
    int calls = 0;
    game::UserData& user = *Data().UserData();
    // One item is put in the record before the copy is taken, so a use wrongly applied on failure
    // would show up in the comparison.
    user.ITEM = { { .ITEM_CODE = 201, .QTY = 1 } };
    const game::UserData before = user;
    Network().ReqUseHint([&] { ++calls; });
    // The wait watches the server's list of requests because the callback is expected not to run
    // and so cannot signal the end.
    ASSERT_TRUE(Pump([&] { return ReceivedRequests().size() == 1; }));
    Settle();
    EXPECT_EQ(ReceivedRequests().size(), 1u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(user, before);
}

// Replaces the transport of a signed-in game with the one that answers on the device, so these
// tests need no server.
class LocalAnswersTest : public datatest::SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        game::NetworkManager::Instance()->SetTransport(std::make_unique<game::LocalServerTransport>());
    }
    // Advances the clock by a sixtieth of a second and runs the scene, once per count. The tests
    // below run three frames after a request before looking at its result.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Time::BeginFrame(1.f / 60.f);
            m_Scene->Frame();
        }
    }
    game::NetworkManager& Network() { return *game::NetworkManager::Instance(); }
};

TEST_F(LocalAnswersTest, ClearingInvalidMailRemovesItAndCallsBack)
{
    const int64_t now = game::NetworkManager::GetLocalCurrentTime();
    game::UserData& user = *Data().UserData();
    // Mail 1 has no dates and stays. Mail 2 has a start but an end of 0 and goes. Mail 3 ends
    // 60000 after now and stays. Mail 4 ended 10 before now and goes, leaving 1 and 3.
    user.MAIL = { { .MAIL_ID = 1 }, { .STDT = now - 10, .EDDT = 0, .MAIL_ID = 2 }, { .STDT = now - 10, .EDDT = now + 60000, .MAIL_ID = 3 },
        { .STDT = now - 20, .EDDT = now - 10, .MAIL_ID = 4 } };
    int calls = 0;
    Network().ReqClearInvalidMail([&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 1);
    std::vector<int64_t> left;
    for (const auto& mail : user.MAIL)
        left.push_back(mail.MAIL_ID);
    EXPECT_EQ(left, (std::vector<int64_t> { 1, 3 }));
}

TEST_F(LocalAnswersTest, RestoringAnAccountAnswersItIsUnknown)
{
    engine::LogCapture log;
    int calls = 0;
    Network().ReqRestoreAccount("ABC123", "0a1b2c3d4e5f", [&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no record for that code"));
}

// Covers two requests with different callback shapes; both callbacks add to the same counter, so
// zero proves that neither ran.
TEST_F(LocalAnswersTest, OtherRequestsFailWithoutChangingOrCallingAnything)
{
    engine::LogCapture log;
    const game::UserData before = *Data().UserData();
    int calls = 0;
    Network().ReqShopRewardedAd([&] { ++calls; });
    Network().ReqFinishMission([&](game::DataManager::ItemQueue) { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*Data().UserData(), before);
}

}

namespace {

TEST(ConfiguredTransport, TheCommandLineServerElseTheLocalAnswers)
{
    // The options are shared by the whole process, so they are saved here and put back at the end
    // for the tests that follow.
    const engine::AppOptions saved = engine::AppOptions::Current();
    engine::AppOptions options;
    options.Server = "http://127.0.0.1:9";
    engine::AppOptions::SetCurrent(options);
    EXPECT_TRUE(game::MakeConfiguredTransport()->HasServer());
    // The shipped setting names no server.
    engine::AppOptions::SetCurrent(engine::AppOptions {});
    EXPECT_FALSE(game::MakeConfiguredTransport()->HasServer());
    engine::AppOptions::SetCurrent(saved);
}

}

namespace {

using servertest::ServerTest;

// Runs two checks and one upload in order. The first check gets an answer, the second gets an
// empty one, and the upload has no callback.
TEST_F(ServerTest, TheTableToolsCheckAndUploadThroughTheServer)
{
    game::DataUploader& uploader = *game::DataUploader::Instance();
    engine::LogCapture log;
    std::vector<std::string> results;
    SetAnswer("CHARACTER,ITEM");
    uploader.ReqCheckServerTable(3, [&](std::string result) { results.push_back(std::move(result)); });
    ASSERT_TRUE(Pump([&] { return !results.empty(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Result = CHARACTER,ITEM, isError = False"));
    SetAnswer("");
    uploader.ReqCheckServerTable(3, [&](std::string result) { results.push_back(std::move(result)); });
    // The empty answer is logged as an error and its callback is not run, so the log is what this
    // wait has to watch.
    ASSERT_TRUE(Pump([&] { return log.Contains(engine::LogLevel::Info, "Result = , isError = True"); }));
    uploader.ReqUploadServerTable(4, { { "VALUE", "[]" }, { "ITEM", "[1]" } });
    // The request count covers both checks and the upload, which places the upload at index 2.
    ASSERT_TRUE(Pump([&] { return ReceivedRequests().size() == 3; }));
    Settle();
    EXPECT_EQ(results, std::vector<std::string> { "CHARACTER,ITEM" });
    const auto received = ReceivedRequests();
    EXPECT_EQ(received[0].Group, "table_check");
    EXPECT_EQ(received[0].Body, R"({"SERVER_VERSION":3})");
    EXPECT_EQ(received[2].Group, "table_upload");
    // The tables were passed with VALUE first but are expected with ITEM first, so the body
    // follows key order and not the order of the call.
    EXPECT_EQ(received[2].Body, R"({"SERVER_VERSION":4,"TABLE":{"ITEM":"[1]","VALUE":"[]"}})");
}

}
