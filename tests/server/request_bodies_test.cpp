// The body of every request as the game server receives it: the common members first, in order, then
// each operation's own; and the requests that are answered at once without being sent.
#include "ServerFixture.h"

namespace {

using engine::Json;
using game::NetworkManager;
using servertest::ServerTest;

// Runs each operation of the network manager and checks the one request it produces. A case may
// prepare the player record in Setup, starts the operation in Run, and names the group, API type
// and own members to expect. The expected body is built after Setup and before Run, from the same
// clock, identifier and record that the operation reads. Two plain tests follow: calls that finish
// without a request, and the common members when the data has been disposed of.
struct BodyCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    // May be left empty; the test checks it before the call.
    std::function<void(game::UserData&)> Setup;
    /// Starts the operation; `done` is the continuation (or the request's own completion).
    std::function<void(NetworkManager&, const std::function<void()>& done)> Run;
    /// The endpoint group and the API type sent, then the operation's own members in order; the text
    /// "@now" stands for the game clock when the operation starts.
    std::string Group;
    int ApiType;
    Json Own;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.Name; }

class RequestBodyTest : public ServerTest, public testing::WithParamInterface<BodyCase> { };

TEST_P(RequestBodyTest, SendsTheCommonMembersThenItsOwn)
{
    const BodyCase& c = GetParam();
    if (c.Setup)
        c.Setup(*Data().UserData());
    const game::UserData& user = *Data().UserData();
    // LOCAL_DT and DT travel as text, while API_TYPE and SERVER_VERSION are numbers. The record's
    // DT is read after Setup, so a case may change it.
    Json expected = { { "UUID", game::FirebaseManager::GetUUID() }, { "LOCAL_DT", std::to_string(NetworkManager::GetLocalCurrentTime()) },
        { "API_TYPE", c.ApiType }, { "SERVER_VERSION", 0 }, { "DT", std::to_string(user.DT) } };
    // Read before Run because the bodies are compared exactly: the operation has to see the same
    // clock value.
    const std::string now = std::to_string(NetworkManager::GetCurrentTime());
    for (auto& [key, value] : c.Own.items())
        expected[key] = value;
    // Looks one level down only: "@now" inside an object such as SELECT is replaced, whereas a
    // member of the body itself holding that text would stay as it is.
    for (auto& [key, value] : expected.items())
        if (value.is_object())
            for (auto& [inner, text] : value.items())
                if (text == "@now")
                    text = now;
    int calls = 0;
    c.Run(Network(), [&] { ++calls; });
    // Waits for both signs, since they can come in either order: the Offerwall case calls `done`
    // by hand while its request may still be on its way.
    ASSERT_TRUE(Pump([&] { return calls == 1 && !ReceivedRequests().empty(); }));
    // Leaves room for a second completion or a second request to turn up before both are counted.
    Settle();
    EXPECT_EQ(calls, 1);
    const auto received = ReceivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Group, c.Group);
    Json body = received[0].Json();
    ASSERT_TRUE(body.is_object()) << received[0].Body;
    // The dumped text tells 1 from true and "7" from 7, so the type of a value counts too: AD is 1
    // for the episode reward but true for the mission change.
    EXPECT_EQ(body.dump(), expected.dump());
    // The expected UUID comes from the same call as the one sent, so the comparison above would
    // not notice one of the wrong length.
    EXPECT_EQ(game::FirebaseManager::GetUUID().size(), 32u);
}

// Adapts a plain continuation to operations that hand over an item queue, which is dropped. `done`
// is captured by copy because the function object given to Run is a temporary that ends with that
// call, while the answer comes later.
auto Done(const std::function<void()>& done) { return [done](game::DataManager::ItemQueue) { done(); }; }

INSTANTIATE_TEST_SUITE_P(Bodies, RequestBodyTest,
    testing::Values(
        BodyCase { "ClearInvalidMailListsAStartWithoutEnd",
            [](game::UserData& u) {
                u.MAIL = { { .MAIL_ID = 4 }, { .STDT = NetworkManager::GetLocalCurrentTime(), .EDDT = 0, .MAIL_ID = 5 } };
            },
            [](NetworkManager& n, auto& done) { n.ReqClearInvalidMail(done); }, "mail", 0, { { "MAIL", { { "5", nullptr } } } } },
        BodyCase { "OpenMailNotYetOpened", [](game::UserData& u) { u.MAIL = { { .MAIL_ID = 7 } }; },
            [](NetworkManager& n, auto& done) { n.ReqOpenMail(&game::DataManager::Instance()->UserData()->MAIL[0], done); }, "mail", 1,
            { { "MAIL_ID", "7" } } },
        BodyCase { "OpenEveryMail", {}, [](NetworkManager& n, auto& done) { n.ReqOpenMail(nullptr, done); }, "mail", 1, Json::object() },
        BodyCase { "ObtainEveryMail", {}, [](NetworkManager& n, auto& done) { n.ReqObtainMail(0, Done(done)); }, "mail", 2, Json::object() },
        BodyCase { "ObtainOneMail", {}, [](NetworkManager& n, auto& done) { n.ReqObtainMail(9000000000123, Done(done)); }, "mail", 2,
            { { "MAIL_ID", "9000000000123" } } },
        BodyCase { "DeleteEveryMail", {}, [](NetworkManager& n, auto& done) { n.ReqDeleteMail(0, done); }, "mail", 3, Json::object() },
        BodyCase { "ClearStoryWithoutChoices", {},
            [](NetworkManager& n, auto& done) { n.ReqClearStory(game::DirectionData { .INDEX = 1002 }, {}, Done(done)); }, "story", 1,
            { { "INDEX", 1002 }, { "SELECT", "" } } },
        BodyCase { "ClearStoryWithChoices", {},
            [](NetworkManager& n, auto& done) {
                const int32_t picked[] = { 12, 15 };
                n.ReqClearStory(game::DirectionData { .INDEX = 1002 }, picked, Done(done));
            },
            "story", 1,
            { { "INDEX", 1002 },
                { "SELECT",
                    { { "12", "@now" }, { "15", "@now" }, { "DT", "@now" } } } } },
        BodyCase { "StartStory", {}, [](NetworkManager& n, auto& done) { n.ReqStartStory(1003, done); }, "story", 5, { { "INDEX", 1003 } } },
        BodyCase { "InputName", {}, [](NetworkManager& n, auto& done) { n.ReqInputName("Mina", done); }, "story", 6, { { "NAME", "Mina" } } },
        BodyCase { "SendGift", {}, [](NetworkManager& n, auto& done) { n.ReqSendGift(210, 2, done); }, "story", 2,
            { { "ITEM_CODE", 210 }, { "CHARACTER_INDEX", 2 } } },
        BodyCase { "RewardSelect", {}, [](NetworkManager& n, auto& done) { n.ReqRewardSelect(102, [done](game::SelectRewardData) { done(); }); },
            "story", 4, { { "INDEX", 102 } } },
        BodyCase { "SkipStory", {},
            [](NetworkManager& n, auto& done) {
                game::DirectionData row;
                row.SCENE_NUMBER.NEXT = 8;
                n.ReqSkipStory(row, done);
            },
            "story", 9, { { "NEXT_SCENE_NUMBER", 8 } } },
        BodyCase { "EpisodeRewardByAdvertisement", {}, [](NetworkManager& n, auto& done) { n.ReqObtainEpisodeReward(true, done); }, "story", 10,
            { { "AD", 1 } } },
        BodyCase { "ChangeMissionByAdvertisement", {}, [](NetworkManager& n, auto& done) { n.ReqChangeMission(true, done); }, "mission", 2,
            { { "AD", true } } },
        BodyCase { "FreeMissionChange", {}, [](NetworkManager& n, auto& done) { n.ReqChangeMission(int32_t(4), done); }, "mission", 5,
            { { "INDEX", 4 } } },
        BodyCase { "StartMission", [](game::UserData& u) { u.MISSION.INDEX = 3; }, [](NetworkManager& n, auto& done) { n.ReqStartMission(done); },
            "mission", 1, { { "INDEX", 3 } } },
        BodyCase { "Offerwall", {},
            [](NetworkManager& n, auto& done) {
                n.ReqOfferwall("TAPJOY", 30);
                done();
            },
            "shop", 4, { { "NAME", "TAPJOY" }, { "REWARD", 30 } } },
        BodyCase { "OfferwallWithContinuation", {}, [](NetworkManager& n, auto& done) { n.ReqOfferwall("TAPJOY", 30, done); }, "shop", 4,
            { { "NAME", "TAPJOY" }, { "REWARD", 30 } } },
        // The mail texts (none loaded here) are the ones a row that grants by mail puts in its mail.
        BodyCase { "PurchaseCarriesTheReceiptAndTheMailTexts", {}, [](NetworkManager& n, auto& done) { n.ReqPurchase(2, "receipt-7", done); },
            "shop", 5,
            { { "INDEX", 2 }, { "TRANSACTION_ID", "receipt-7" },
                { "LOCALIZATION", { { "LANGUAGE", "English" }, { "TITLE", "" }, { "MESSAGE", "" }, { "OPEN_URL", "" } } } } },
        BodyCase { "AdReward", {}, [](NetworkManager& n, auto& done) { n.ReqAdReward(2, done); }, "shop", 6, { { "ADS_ITEM", 2 } } },
        BodyCase { "GiftCodeReward", {}, [](NetworkManager& n, auto& done) { n.ReqGiftCodeReward("mbekdj1", 3, done); }, "shop", 7,
            { { "REWARD_TYPE", "mbekdj1" }, { "AMOUNT", 3 } } },
        BodyCase { "OwnIllust", {},
            [](NetworkManager& n, auto& done) {
                std::queue<game::ItemData> queue;
                queue.push({ .ITEM_CODE = 1001, .UNLOCK_INDEX = 3 });
                n.ReqOwnIllust(std::move(queue), "episode", done);
            },
            "illust", 1, { { "ILLUST", { { "1001", { { "ITEM_CODE", 1001 }, { "UNLOCK_INDEX", 3 }, { "LOG", "episode" } } } } } } },
        BodyCase { "Attendance", {}, [](NetworkManager& n, auto& done) { n.SendAttendance(2, true, Done(done)); }, "user", 6,
            { { "INDEX", 2 }, { "AD", true } } },
        BodyCase { "TutorialClear", {}, [](NetworkManager& n, auto& done) { n.ReqTutorialClear(done); }, "user", 5, Json::object() },
        BodyCase { "LobbyCharacter", {}, [](NetworkManager& n, auto& done) { n.ReqChangeLobbyCharacter(done); }, "user", 8, Json::object() },
        BodyCase { "AccountDrop", {}, [](NetworkManager& n, auto& done) { n.ReqAccountDrop(done); }, "user", 7, Json::object() },
        BodyCase { "RestoreAccountCarriesBothIdentifiersAndTheCode", {},
            [](NetworkManager& n, auto& done) {
                n.ReqRestoreAccount("Target42", "0a1b2c3d4e5f", {});
                done();
            },
            "account", 1, { { "TARGET_UUID", "Target42" }, { "RESTORE_CODE", "0a1b2c3d4e5f" } } }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ServerTest, RequestsAnsweredWithoutSending)
{
    game::UserData& user = *Data().UserData();
    int calls = 0;
    // No mail at all, then only mails without start and end: nothing to clear.
    Network().ReqClearInvalidMail([&] { ++calls; });
    // Neither mail sets a start or an end, in contrast to mail 5 of the table, which has a start
    // and is sent.
    user.MAIL = { { .MAIL_ID = 1 }, { .MAIL_ID = 2 } };
    Network().ReqClearInvalidMail([&] { ++calls; });
    // An opened mail is not opened again.
    user.MAIL[0].OPEN_DT = 5;
    Network().ReqOpenMail(&user.MAIL[0], [&] { ++calls; });
    // Checked before anything is pumped: the three continuations must have run inside the calls
    // themselves.
    EXPECT_EQ(calls, 3);
    // Gives a request sent by mistake time to arrive, so that the empty list means something.
    Settle();
    EXPECT_TRUE(ReceivedRequests().empty());
}

TEST_F(ServerTest, WithoutServerDataTheVersionIsNullAndWithoutRecordThereIsNoDt)
{
    // Drops the data that the version and DT are taken from; GetDefaultNode is static and can
    // still be called.
    game::DataManager::Instance()->DisposeObject();
    const Json node = NetworkManager::GetDefaultNode(4);
    // The version stays in the node as null, while DT is left out altogether.
    EXPECT_TRUE(node.at("SERVER_VERSION").is_null());
    EXPECT_FALSE(node.contains("DT"));
    EXPECT_EQ(node.at("API_TYPE"), 4);
}

}
