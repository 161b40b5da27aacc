// The game server against the device: every operation with a request builder leaves the device's
// record, after merging the server's answer, as the device's own operation leaves it from the same
// start (on SQLite and on PostgreSQL), sent by NetworkManager and, as the screens call it, through
// DataManager with a server configured, which then saves the merged answer; requests that must be
// refused change nothing.
#include "GameServerFixture.h"
#include "server/FirebaseManager.h"
#include "data/Constants.h"
#include "data/AccountRules.h"
#include "data/Constants.h"
#include "data/InventoryRules.h"
#include "data/MailRules.h"
#include "data/ServerTableManager.h"
#include "data/ShopRules.h"
#include "text/LocalizationSettings.h"
#include "text/TextManager.h"
#include <algorithm>

namespace servertest {
namespace {

using game::DataManager;
using game::NetworkManager;
using game::UserData;
const int64_t kNow = datatest::kFixtureNow;

/// One operation: the start of the record, the device's local operation and the same operation
/// through the server, each calling `done` once it finished.
struct SameRecordCase {
    const char* Name;
    std::function<void(UserData&)> Setup;
    std::function<void(DataManager&, const std::function<void()>& done)> Local;
    std::function<void(NetworkManager&, const std::function<void()>& done)> Remote;
    /// Whether `Local` is the DataManager operation the screens call, which a configured server takes.
    bool IsScreenOperation { true };
};

auto Gems(int32_t qty)
{
    return [qty](UserData& u) { u.ITEM = { { .ITEM_CODE = 200, .QTY = qty }, { .ITEM_CODE = 201, .QTY = 2 } }; };
}
auto Queue(const std::function<void()>& done) { return [done](DataManager::ItemQueue) { done(); }; }

/// The rules' shop here: row 1 grants directly (paid in hints: gems, and a gift that is shown), row 2
/// brings its hints by mail (paid in gems).
constexpr const char* kServerShopRows = R"([
  { "INDEX": 1, "ACTIVE": true, "DIRECT": true, "PAYMENT": { "ITEM_CODE": 201, "QTY": 2 },
    "REWARD": [ { "ITEM_CODE": 200, "QTY": 40 }, { "ITEM_CODE": 210, "QTY": 1 } ] },
  { "INDEX": 2, "ACTIVE": true, "PAYMENT": { "ITEM_CODE": 200, "QTY": 50 }, "REWARD": [ { "ITEM_CODE": 201, "QTY": 5 } ] }
])";

class ShopServerTest : public GameServerTest {
protected:
    game::TableTextSource RuleTables() const override { return datatest::FixtureTables({ { game::kTABLE::SHOP, kServerShopRows } }); }
};

const SameRecordCase kCases[] = {
    { "Gift", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 210, .QTY = 1 } }; },
        [](DataManager& d, auto& done) { d.ReqSendGift(210, 2, done); }, [](NetworkManager& n, auto& done) { n.ReqSendGift(210, 2, done); } },
    { "ClearMainEpisodeCommitsTemporaries",
        [](UserData& u) { u.STORY.SCENE_NUMBER = 1; u.STORY.TEMP_FAVOR = { { 2, 3 } }; u.STORY.TEMP_REWARD = { { .ITEM_CODE = 1001, .QTY = 1 } }; },
        [](DataManager& d, auto& done) { d.ReqClearStory({ .INDEX = 1002 }, {}, Queue(done)); },
        [](NetworkManager& n, auto& done) { n.ReqClearStory({ .INDEX = 1002 }, {}, Queue(done)); } },
    { "ClearWithPickedChoices", [](UserData& u) { u.STORY.SCENE_NUMBER = 1; },
        [](DataManager& d, auto& done) { const int32_t picked[] = { 101, 102 }; d.ReqClearStory({ .INDEX = 1002 }, picked, Queue(done)); },
        [](NetworkManager& n, auto& done) { const int32_t picked[] = { 101, 102 }; n.ReqClearStory({ .INDEX = 1002 }, picked, Queue(done)); } },
    { "ClearGiftEpisode", [](UserData& u) { u.STORY.SCENE_NUMBER = 2; },
        [](DataManager& d, auto& done) { d.ReqClearStory({ .INDEX = 1003 }, {}, Queue(done)); },
        [](NetworkManager& n, auto& done) { n.ReqClearStory({ .INDEX = 1003 }, {}, Queue(done)); } },
    // A start drops what an episode left before held back, and buys a priced episode once.
    { "StartPricedEpisodeDropsTheHeldBackFavour",
        [](UserData& u) { u.ITEM = { { .ITEM_CODE = 210, .QTY = 1 } }; u.STORY.TEMP_FAVOR = { { 2, 3 } }; u.STORY.TEMP_REWARD = { { .ITEM_CODE = 1001, .QTY = 1 } }; },
        [](DataManager& d, auto& done) { d.ReqStartStory(1003, done); }, [](NetworkManager& n, auto& done) { n.ReqStartStory(1003, done); } },
    { "InputName", {}, [](DataManager& d, auto& done) { d.ReqInputName("Mina", done); },
        [](NetworkManager& n, auto& done) { n.ReqInputName("Mina", done); } },
    { "EpisodeRewardWithAd", [](UserData& u) { u.STORY.REWARD_SCENE_NUMBER = 1; },
        [](DataManager& d, auto& done) { d.ReqObtainEpisodeReward(true, done); },
        [](NetworkManager& n, auto& done) { n.ReqObtainEpisodeReward(true, done); } },
    { "BuySelect", Gems(20), [](DataManager& d, auto& done) { d.ReqBuySelect(102, done); },
        [](NetworkManager& n, auto& done) { n.ReqBuySelect(102, done); } },
    { "RewardSelect", Gems(0), [](DataManager& d, auto& done) { d.ReqRewardSelect(101, [done](game::SelectRewardData) { done(); }); },
        [](NetworkManager& n, auto& done) { n.ReqRewardSelect(101, [done](game::SelectRewardData) { done(); }); } },
    { "UseHint", Gems(0), [](DataManager& d, auto& done) { d.ReqUseHint(done); }, [](NetworkManager& n, auto& done) { n.ReqUseHint(done); } },
    { "Skip", {}, [](DataManager& d, auto& done) { d.ReqSkipStory({ .SCENE_NUMBER = { .NEXT = 5 } }, done); },
        [](NetworkManager& n, auto& done) { n.ReqSkipStory({ .SCENE_NUMBER = { .NEXT = 5 } }, done); } },
    { "ResetFirstPlayThrough",
        [](UserData& u) { u.STORY.CLEAR = { { .INDEX = 1001, .ROUND = 0, .DT = 5 } }; u.STORY.GIFT = { { 2, { 210 } } }; u.STORY.CRITICAL = { { 1001, 1 } }; u.NAME = "Mina"; u.STORY.SCENE_NUMBER = 3; },
        [](DataManager& d, auto& done) { d.ReqResetStory(done); }, [](NetworkManager& n, auto& done) { n.ReqResetStory(done); } },
    { "ResetLaterPlayThrough", [](UserData& u) { u.STORY.ROUND = 1; u.STORY.CLEAR = { { .INDEX = 1001, .ROUND = 1, .DT = 5 }, { .INDEX = 1002, .ROUND = 0, .DT = 4 } }; },
        [](DataManager& d, auto& done) { d.ReqResetStory(done); }, [](NetworkManager& n, auto& done) { n.ReqResetStory(done); } },
    { "StartMission", [](UserData& u) { u.MISSION.INDEX = 3; }, [](DataManager& d, auto& done) { d.ReqStartMission(done); },
        [](NetworkManager& n, auto& done) { n.ReqStartMission(done); } },
    { "FinishMission", [](UserData& u) { u.MISSION = { 3, kNow - 1, 0 }; }, [](DataManager& d, auto& done) { d.ReqFinishMission(Queue(done)); },
        [](NetworkManager& n, auto& done) { n.ReqFinishMission(Queue(done)); } },
    { "ChangeMissionForGems", [](UserData& u) { Gems(500)(u); u.MISSION = { 1, kNow + 60000, 0 }; },
        [](DataManager& d, auto& done) { d.ReqChangeMission(false, done); }, [](NetworkManager& n, auto& done) { n.ReqChangeMission(false, done); } },
    { "FreeMissionChange", [](UserData& u) { u.MISSION = { 1, 0, 0 }; }, [](DataManager& d, auto& done) { d.ReqChangeMission(int32_t(2), done); },
        [](NetworkManager& n, auto& done) { n.ReqChangeMission(int32_t(2), done); } },
    { "ReductionByAd", [](UserData& u) { u.MISSION = { 1, kNow + 3600000, 0 }; }, [](DataManager& d, auto& done) { d.ReqReductionMission(true, done); },
        [](NetworkManager& n, auto& done) { n.ReqReductionMission(true, done); } },
    { "AttendanceWithAd", {}, [](DataManager& d, auto& done) { d.ReqAttendance(3, true, Queue(done)); },
        [](NetworkManager& n, auto& done) { n.SendAttendance(3, true, Queue(done)); } },
    { "TutorialClear", {}, [](DataManager& d, auto& done) { d.ReqTutorialClear(done); }, [](NetworkManager& n, auto& done) { n.ReqTutorialClear(done); } },
    { "ChangeLobbyCharacter", {}, [](DataManager& d, auto& done) { d.ReqChangeLobbyCharacter(done); },
        [](NetworkManager& n, auto& done) { n.ReqChangeLobbyCharacter(done); } },
    { "ShopRewardedAd", [](UserData& u) { u.AD.SHOP_AD_EDDT = kNow - 1; }, [](DataManager& d, auto& done) { d.ReqShopRewardedAd(done); },
        [](NetworkManager& n, auto& done) { n.ReqShopRewardedAd(done); } },
    { "Offerwall", Gems(3), [](DataManager& d, auto& done) { d.ReqOfferwall("TAPJOY", 30, done); },
        [](NetworkManager& n, auto& done) { n.ReqOfferwall("TAPJOY", 30, done); } },
    // The server charges the payment from its own record and grants what the row grants.
    { "PurchaseGrantingDirectly", Gems(0), [](DataManager& d, auto& done) { d.ReqPurchase(1, "", done, {}); },
        [](NetworkManager& n, auto& done) { n.ReqPurchase(1, "", done); } },
    { "PurchaseByMail", Gems(60), [](DataManager& d, auto& done) { d.ReqPurchase(2, "", done, {}); },
        [](NetworkManager& n, auto& done) { n.ReqPurchase(2, "", done); } },
    { "AdRewardOfTheShop", {}, [](DataManager& d, auto& done) { d.ReqAdReward(2, done); }, [](NetworkManager& n, auto& done) { n.ReqAdReward(2, done); } },
    { "AdRewardOfTheLobby", Gems(3), [](DataManager& d, auto& done) { d.ReqAdReward(game::rules::kAD_REWARD_LOBBY_GEMS, done); },
        [](NetworkManager& n, auto& done) { n.ReqAdReward(game::rules::kAD_REWARD_LOBBY_GEMS, done); } },
    { "GiftCodeReward", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 211, .QTY = 1 } }; },
        [](DataManager& d, auto& done) { d.ReqGiftCodeReward("mbekdj1", 2, done); },
        [](NetworkManager& n, auto& done) { n.ReqGiftCodeReward("mbekdj1", 2, done); } },
    { "OpenEveryMail", [](UserData& u) { u.MAIL = { { .MAIL_ID = 1 }, { .MAIL_ID = 2, .OPEN_DT = 5 } }; },
        [](DataManager& d, auto& done) { d.ReqOpenMail(nullptr, done); }, [](NetworkManager& n, auto& done) { n.ReqOpenMail(nullptr, done); } },
    { "ObtainMail", [](UserData& u) { u.MAIL = { { .MAIL_ID = 7, .REWARD = { { .ITEM_CODE = 200, .QTY = 5 } } }, { .MAIL_ID = 8, .REWARD = { { .ITEM_CODE = 211, .QTY = 1 } } } }; },
        [](DataManager& d, auto& done) { d.ReqObtainMail(7, Queue(done)); }, [](NetworkManager& n, auto& done) { n.ReqObtainMail(7, Queue(done)); } },
    { "DeleteMail", [](UserData& u) { u.MAIL = { { .MAIL_ID = 1, .OPEN_DT = 5, .OBTAIN_DT = 5 }, { .MAIL_ID = 2, .OPEN_DT = 5 }, { .MAIL_ID = 3 } }; },
        [](DataManager& d, auto& done) { d.ReqDeleteMail(0, done); }, [](NetworkManager& n, auto& done) { n.ReqDeleteMail(0, done); } },
    { "CheckIllust", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 1001, .QTY = 1 } }; u.ILLUST = { 1001 }; },
        [](DataManager& d, auto& done) { d.ReqCheckIllust(1001, done); }, [](NetworkManager& n, auto& done) { n.ReqCheckIllust(1001, done); } },
    // Without a server the device answers this itself, removing every listed mail; the server removes
    // those that really are invalid at the body's local time (a start without an end, an end passed).
    { "ClearInvalidMail",
        [](UserData& u) { u.MAIL = { { .STDT = 5, .MAIL_ID = 1 }, { .MAIL_ID = 2 }, { .STDT = 5, .EDDT = 6, .MAIL_ID = 3 }, { .STDT = 5, .EDDT = 4102444800000, .MAIL_ID = 4 } }; },
        [](DataManager& d, auto& done) {
            const std::vector<int64_t> invalid = game::rules::GetInvalidMailIds(*d.UserData(), NetworkManager::GetLocalCurrentTime());
            std::erase_if(d.UserData()->MAIL, [&](const game::MailData& m) { return std::ranges::find(invalid, m.MAIL_ID) != invalid.end(); });
            done();
        },
        [](NetworkManager& n, auto& done) { n.ReqClearInvalidMail(done); }, false },
    // The device names what it obtained; only illustrations of the item table are granted, once.
    { "OwnIllustGrantsOnlyIllustrations", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 1001, .QTY = 1 } }; },
        [](DataManager& d, auto& done) { game::rules::GrantItem(*d.UserData(), game::ServerTableManager::Instance()->Tables(), 1002, 1); done(); },
        [](NetworkManager& n, auto& done) {
            n.ReqOwnIllust(std::queue<game::ItemData>({ { .ITEM_TYPE = game::ItemData::kTYPE::Illust, .ITEM_CODE = 1002, .UNLOCK_INDEX = 2 },
                               { .ITEM_TYPE = game::ItemData::kTYPE::Illust, .ITEM_CODE = 1001, .UNLOCK_INDEX = 1 },
                               { .ITEM_CODE = 200 } }),
                "episode", done);
        }, false },
    // The review is stamped with the server's clock, which is the device's pinned one here.
    { "Review", {}, [](DataManager& d, auto& done) { d.UserData()->REVIEW = kNow; done(); },
        [](NetworkManager& n, auto& done) { n.ReqReview(done); }, false },
};

class SameRecordTest : public ShopServerTest, public testing::WithParamInterface<kSTORE> { };

TEST_P(SameRecordTest, EveryOperationLeavesTheDeviceAsTheLocalOperation)
{
    StartServer(GetParam());
    if (IsSkipped() || HasFatalFailure())
        return;
    // The texts of a shop row's mail, which the device sends with a purchase.
    const std::string column = game::LocalizationSettings::Instance().GetColumnKey();
    ASSERT_TRUE(game::TextManager::Instance().LoadJson(
        engine::Json::array({ { { "INDEX", DataManager::kTEXT_SHOP_MAIL_TITLE }, { "SCRIPT", { { column, "Your purchase" } } } },
            { { "INDEX", DataManager::kTEXT_SHOP_MAIL_MESSAGE }, { "SCRIPT", { { column, "Here is {0}" } } } },
            { { "INDEX", 2 }, { "SCRIPT", { { column, "the hint pack" } } } } }).dump(),
        false, true));
    struct DropTexts {
        ~DropTexts() { game::TextManager::DisposeObject(); }
    } dropTexts;
    const UserData signedIn = *Data().UserData();
    for (const SameRecordCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        UserData start = signedIn;
        if (c.Setup)
            c.Setup(start);

        *Data().UserData() = start;
        int localDone = 0;
        engine::Random::Seed(17);
        PlayOnDevice();
        c.Local(Data(), [&] { ++localDone; });
        PlayOnServer();
        ASSERT_EQ(localDone, 1) << "the local operation was refused";
        const UserData local = *Data().UserData();

        // Sent from the same start; `done` runs after the merge.
        auto throughServer = [&](const std::function<void(const std::function<void()>&)>& send) {
            *Data().UserData() = start;
            ASSERT_TRUE(Data().SaveUserData());
            PutServerRecord(start);
            Data().ListOfNewIllust().assign(start.ILLUST.begin(), start.ILLUST.end());
            int remoteDone = 0;
            engine::Random::Seed(17);
            send([&] { ++remoteDone; });
            ASSERT_TRUE(Pump([&] { return remoteDone == 1; })) << "no answer was merged";
            EXPECT_EQ(Carried(*Data().UserData(), &Data().ListOfNewIllust()), Carried(local, nullptr));
            std::optional<UserData> server = ServerRecord(m_Uuid);
            ASSERT_TRUE(server);
            EXPECT_EQ(*server, local) << "the server's record differs from the device's own";
        };
        throughServer([&](const auto& done) { c.Remote(Network(), done); });
        if (c.IsScreenOperation) {
            // As the screens call it: with a server configured the operation goes there, and the
            // merged answer is what the device saves.
            SCOPED_TRACE("through DataManager");
            throughServer([&](const auto& done) { c.Local(Data(), done); });
            EXPECT_EQ(datatest::StoredRecord(), *Data().UserData());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SameRecordTest, testing::Values(kSTORE::Sqlite, kSTORE::Postgres),
    [](const auto& info) { return std::string(engine::EnumName(info.param)); });

// ---- grants and the answers after them ---------------------------------------------------------

/// One way the screens grant or buy items, and the gems it leaves from the start of
/// GrantsOutliveTheNextAnswerThatNamesTheirItems (no gems, two hints).
struct GrantCase {
    const char* Name;
    std::function<void(DataManager&, const std::function<void()>& done)> Grant;
    int32_t Gems;
};

// A grant the server never heard of would be undone by its next answer naming gems, which sets the
// device to the server's count.
TEST_F(ShopServerTest, GrantsOutliveTheNextAnswerThatNamesTheirItems)
{
    StartServer(kSTORE::Sqlite);
    const GrantCase cases[] = {
        { "Purchase", [](DataManager& d, auto& done) { d.ReqPurchase(1, "", done, {}); }, 40 },
        { "AdvertisementBundle", [](DataManager& d, auto& done) { d.ReqAdReward(0, done); }, 200 },
        { "LobbyAdvertisementGems", [](DataManager& d, auto& done) { d.ReqAdReward(game::rules::kAD_REWARD_LOBBY_GEMS, done); }, 300 },
        { "GiftCode", [](DataManager& d, auto& done) { d.ReqGiftCodeReward("mbekzs", 70, done); }, 70 },
        { "Offerwall", [](DataManager& d, auto& done) { d.ReqOfferwall("TAPJOY", 30, done); }, 30 },
    };
    const int32_t adGems = game::rules::RuleValue(game::ServerTableManager::Instance()->Tables(), game::Constants::kVALUE_DAILY_SHOP_AD_REWARD);
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UserData start = *Data().UserData();
        Gems(0)(start);
        start.AD.SHOP_AD_EDDT = 0;
        *Data().UserData() = start;
        ASSERT_TRUE(Data().SaveUserData());
        PutServerRecord(start);

        int granted = 0, rewarded = 0;
        c.Grant(Data(), [&] { ++granted; });
        ASSERT_TRUE(Pump([&] { return granted == 1; }));
        Data().ReqShopRewardedAd([&] { ++rewarded; });
        ASSERT_TRUE(Pump([&] { return rewarded == 1; }));
        EXPECT_EQ(Data().GetItemQty(200), c.Gems + adGems) << "the device lost the grant";
        EXPECT_EQ(game::rules::GetItemQty(*ServerRecord(m_Uuid), 200), c.Gems + adGems) << "the server never heard of the grant";
        EXPECT_EQ(game::rules::GetItemQty(*datatest::StoredRecord(), 200), c.Gems + adGems) << "the merged answer was not saved";
    }
}

TEST_F(ShopServerTest, APurchaseShowsWhatItsRowGrantsOnceTheServerAnswered)
{
    StartServer(kSTORE::Sqlite);
    Gems(0)(*Data().UserData());
    PutServerRecord(*Data().UserData());
    int bought = 0;
    std::vector<int32_t> shown;
    Data().ReqPurchase(1, "", [&] { ++bought; }, [&](DataManager::ItemQueue queue) {
        EXPECT_EQ(bought, 1) << "shown before the purchase's own continuation";
        for (; !queue.empty(); queue.pop())
            shown.push_back(queue.front().ITEM_CODE);
    });
    EXPECT_EQ(bought, 0) << "the device waits for the server";
    ASSERT_TRUE(Pump([&] { return bought == 1; }));
    EXPECT_EQ(shown, std::vector<int32_t> { 210 }) << "the gift is shown, the gems (Goods) are not";

    // A purchase the server's record cannot pay is refused there and calls nothing back, whatever
    // the device believes it holds.
    UserData rich = *Data().UserData();
    Gems(500)(rich);
    *Data().UserData() = rich;
    int refused = 0;
    Data().ReqPurchase(2, "", [&] { ++refused; }, {});
    ASSERT_TRUE(Pump([] { return engine::HttpClient::ActiveCount() == 0; }));
    Settle();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(game::rules::GetPurchaseCount(*ServerRecord(m_Uuid), 2), 0);
}

// ---- refusals ----------------------------------------------------------------------------------

class RefusalTest : public GameServerTest {
protected:
    void SetUp() override
    {
        GameServerTest::SetUp();
        StartServer(kSTORE::Sqlite);
        UserData start = *Data().UserData();
        start.ITEM = { { .ITEM_CODE = 200, .QTY = 5 } };
        PutServerRecord(start);
        m_Start = start;
    }
    std::string Offerwall(const std::string& uuid, int reward) const
    {
        return ShopBody(uuid, 4, { { "NAME", "TAPJOY" }, { "REWARD", reward } });
    }
    /// A shop request's body with its own members `own`.
    static std::string ShopBody(const std::string& uuid, int apiType, const engine::Json& own)
    {
        engine::Json body { { "UUID", uuid }, { "LOCAL_DT", std::to_string(kNow) }, { "API_TYPE", apiType }, { "SERVER_VERSION", 0 } };
        body.update(own);
        return body.dump();
    }
    /// The error code of an answer; 0 when it has none.
    static int64_t ErrorCode(const httplib::Result& result)
    {
        auto json = result ? engine::ParseJson(result->body) : std::nullopt;
        return json && json->contains("ERROR") ? (*json)["ERROR"]["CODE"].get<int64_t>() : 0;
    }
    UserData m_Start;
};

TEST_F(RefusalTest, RequestsThatMayNotChangeTheRecordChangeNothing)
{
    struct Refused {
        const char* Name;
        std::function<httplib::Result()> Send;
        int Status;
    };
    const std::string body = Offerwall(m_Uuid, 30);
    const Refused cases[] = {
        { "MissingSignature", [&] { return Post("shop", body, "", "r1"); }, 401 },
        { "WrongSignature", [&] { return Post("shop", body, m_Secret + "0", "r2"); }, 401 },
        { "SignatureOfAnotherBody", [&] {
             httplib::Client client("127.0.0.1", m_Game->Port());
             httplib::Headers headers { { "X-Quillory-Request-Id", "r3" },
                 { "X-Quillory-Signature", game::signature::Sign(m_Secret, "r3", "/api/shop", Offerwall(m_Uuid, 1)) } };
             return client.Post("/api/shop", headers, body, "application/json");
         }, 401 },
        { "MalformedBody", [&] { return Post("shop", "{\"UUID\":", m_Secret, "r4"); }, 400 },
        { "NoRequestId", [&] { return Post("shop", body, m_Secret, ""); }, 400 },
        { "UnknownOperation", [&] { return Post("shop", engine::Json { { "UUID", m_Uuid }, { "API_TYPE", 99 } }.dump(), m_Secret, "r5"); }, 404 },
        // 2^32 + 4 would wrap onto the offerwall.
        { "ApiTypeBeyond32Bits", [&] { return Post("shop", ShopBody(m_Uuid, 4, { { "API_TYPE", 4294967300 }, { "NAME", "TAPJOY" }, { "REWARD", 30 } }), m_Secret, "r17"); }, 400 },
        { "BodyOverTheLimit", [&] { return Post("shop", std::string(game::host::kBODY_LIMIT + 1, ' '), m_Secret, "r6"); }, 413 },
        // 16 KB that expand to 16 MiB: whitespace before an honest body, refused once the limit is reached.
        { "GzipBodyThatExpandsOverTheLimit", [&] { return PostCompressed("shop", std::string(16u << 20, ' ') + body, "gzip", m_Secret, "r14"); }, 413 },
        { "CodingNotTaken", [&] {
             httplib::Client client("127.0.0.1", m_Game->Port());
             return client.Post("/api/shop", httplib::Headers { { "X-Quillory-Request-Id", "r16" }, { "Content-Encoding", "compress" } }, body,
                 "application/json");
         }, 415 },
        // The grants: only what the rules grant, paid from the server's record.
        { "PurchaseWithoutMailTexts", [&] { return Post("shop", ShopBody(m_Uuid, 5, { { "INDEX", 2 }, { "TRANSACTION_ID", "" } }), m_Secret, "r7"); }, 400 },
        { "PurchaseWithoutReceipt", [&] {
             return Post("shop", ShopBody(m_Uuid, 5, { { "INDEX", 2 }, { "LOCALIZATION", engine::ToJson(game::MailLocalizationData {}) } }), m_Secret, "r8");
         }, 400 },
        { "PurchaseTheRecordCannotPay", [&] {
             return Post("shop", ShopBody(m_Uuid, 5, { { "INDEX", 2 }, { "TRANSACTION_ID", "" }, { "LOCALIZATION", engine::ToJson(game::MailLocalizationData {}) } }),
                 m_Secret, "r9");
         }, 200 },
        { "AdRewardWithoutKind", [&] { return Post("shop", ShopBody(m_Uuid, 6, engine::Json::object()), m_Secret, "r10"); }, 400 },
        { "AdRewardOfNoKind", [&] { return Post("shop", ShopBody(m_Uuid, 6, { { "ADS_ITEM", 9 } }), m_Secret, "r11"); }, 200 },
        { "GiftCodeOfATypeThatGrantsNothing", [&] { return Post("shop", ShopBody(m_Uuid, 7, { { "REWARD_TYPE", "mystery" }, { "AMOUNT", 5 } }), m_Secret, "r12"); }, 200 },
        { "GiftCodeOfANegativeAmount", [&] { return Post("shop", ShopBody(m_Uuid, 7, { { "REWARD_TYPE", "mbekzs" }, { "AMOUNT", -5 } }), m_Secret, "r13"); }, 400 },
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.Name);
        httplib::Result result = c.Send();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.Status);
        EXPECT_NE(ErrorCode(result), 0) << result->body;
        EXPECT_EQ(ServerRecord(m_Uuid), m_Start);
    }
}

TEST_F(RefusalTest, ABodyInChunksIsReadOnlyUpToTheLimit)
{
    // Signed and well formed once the whitespace is skipped: only its size can refuse it.
    const std::string body = std::string(16u << 20, ' ') + Offerwall(m_Uuid, 30);
    httplib::Client client("127.0.0.1", m_Game->Port());
    const httplib::Headers headers { { "X-Quillory-Request-Id", "chunked" },
        { "X-Quillory-Signature", game::signature::Sign(m_Secret, "chunked", "/api/shop", body) } };
    size_t sent = 0;
    httplib::Result result = client.Post("/api/shop", headers,
        [&](size_t, httplib::DataSink& sink) {
            const size_t piece = std::min<size_t>(64 * 1024, body.size() - sent);
            if (piece == 0) {
                sink.done();
                return true;
            }
            sent += piece;
            return sink.write(body.data() + sent - piece, piece);
        },
        "application/json");
    // The server answers 413 and closes the connection without reading the rest, so the client,
    // still sending, may see the connection reset instead of the answer.
    if (result)
        EXPECT_EQ(result->status, 413);
    EXPECT_LT(sent, body.size());
    EXPECT_EQ(ServerRecord(m_Uuid), m_Start);
}

TEST_F(RefusalTest, ACompressedBodyIsTakenAsTheBodyItExpandsTo)
{
    for (const char* coding : { "gzip", "deflate" }) {
        SCOPED_TRACE(coding);
        const std::string requestId = std::string("compressed-") + coding;
        httplib::Result result = PostCompressed("shop", Offerwall(m_Uuid, 30), coding, m_Secret, requestId);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << result->body;
        EXPECT_EQ(ErrorCode(result), 0) << result->body;
    }
    ASSERT_TRUE(ServerRecord(m_Uuid));
    EXPECT_EQ(game::rules::GetItemQty(*ServerRecord(m_Uuid), 200), game::rules::GetItemQty(m_Start, 200) + 60);
}

TEST_F(RefusalTest, AnotherPlayersIdentifierIsRefusedWithThisDevicesSecret)
{
    const std::string other = "0123456789abcdef0123456789abcdef";
    httplib::Result created = Post("shop", Offerwall(other, 1), "", "first");
    ASSERT_TRUE(created);
    ASSERT_EQ(created->status, 200);
    const std::optional<UserData> otherBefore = ServerRecord(other);
    ASSERT_TRUE(otherBefore);

    httplib::Result result = Post("shop", Offerwall(other, 30), m_Secret, "mine");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401);
    EXPECT_EQ(ServerRecord(other), otherBefore);
    // A signed request for an identifier the server does not know creates nobody.
    EXPECT_EQ(Post("shop", Offerwall("fedcba9876543210fedcba9876543210", 30), m_Secret, "x")->status, 401);
    EXPECT_FALSE(ServerRow("fedcba9876543210fedcba9876543210"));
}

TEST_F(RefusalTest, TheActivityOfAnUnknownDeviceIsAnsweredButCreatesNobody)
{
    const std::string unknown = "0123456789abcdef0123456789abcdef";
    auto report = [&](const std::string& uuid, const std::string& secret, const std::string& id) {
        httplib::Client client("127.0.0.1", m_Game->Port());
        const std::string body = "UUID=" + uuid + "&PACKET=77";
        httplib::Headers headers { { "X-Quillory-Request-Id", id } };
        if (!secret.empty())
            headers.emplace("X-Quillory-Signature", game::signature::Sign(secret, id, "/api/active", body));
        return client.Post("/api/active", headers, body, "application/x-www-form-urlencoded");
    };
    httplib::Result first = report(unknown, "", "a1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, "OK") << "a device that sits in the lobby before its first operation is not refused";
    EXPECT_FALSE(ServerRow(unknown));
    EXPECT_EQ(report(unknown, m_Secret, "a2")->status, 401) << "a signed report for nobody is a guess";
    EXPECT_EQ(report(m_Uuid, "", "a3")->status, 401) << "a known player's report must be signed";
    EXPECT_EQ(ServerRecord(m_Uuid), m_Start);
    EXPECT_EQ(report(m_Uuid, m_Secret, "a4")->status, 200);
    EXPECT_EQ(ServerRecord(m_Uuid)->ACTIVE_DT, 77);
}

TEST_F(RefusalTest, ARepeatedRequestIsAnsweredAsBeforeAndAppliedOnce)
{
    httplib::Result first = Post("shop", Offerwall(m_Uuid, 30), m_Secret, "same-id");
    httplib::Result again = Post("shop", Offerwall(m_Uuid, 30), m_Secret, "same-id");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(again->body, first->body);
    EXPECT_EQ(game::rules::GetItemQty(*ServerRecord(m_Uuid), 200), 35);
    EXPECT_EQ(Post("shop", Offerwall(m_Uuid, 30), m_Secret, "next-id")->status, 200);
    EXPECT_EQ(game::rules::GetItemQty(*ServerRecord(m_Uuid), 200), 65);
}

TEST_F(RefusalTest, ARestoreNeedsTheOtherDevicesRestoreCode)
{
    const std::string other = "0123456789abcdef0123456789abcdef";
    httplib::Result created = Post("shop", Offerwall(other, 40), "", "first");
    ASSERT_TRUE(created);
    const std::string otherSecret = engine::ParseJson(created->body).value()["DEVICE_SECRET"].get<std::string>();
    auto restore = [&](const std::string& code, const std::string& id) {
        return Post("account", engine::Json { { "UUID", m_Uuid }, { "LOCAL_DT", "1" }, { "API_TYPE", 1 }, { "SERVER_VERSION", 0 },
            { "UUID", m_Uuid }, { "TARGET_UUID", other }, { "RESTORE_CODE", code } }.dump(), m_Secret, id);
    };
    const std::optional<UserData> otherBefore = ServerRecord(other);
    for (const std::string& wrong : { std::string(), std::string("000000000000"), game::signature::RestoreCode(m_Secret) }) {
        httplib::Result result = restore(wrong, "try-" + std::to_string(wrong.size()) + wrong);
        ASSERT_TRUE(result);
        EXPECT_EQ(engine::ParseJson(result->body).value()["RESULT"], 103);
        EXPECT_EQ(ServerRecord(m_Uuid), m_Start);
        EXPECT_EQ(ServerRecord(other), otherBefore);
    }
    httplib::Result restored = restore(game::signature::RestoreCode(otherSecret), "right");
    ASSERT_TRUE(restored);
    EXPECT_EQ(engine::ParseJson(restored->body).value()["RESULT"], 1);
    EXPECT_EQ(game::rules::GetItemQty(*ServerRecord(m_Uuid), 200), 40);
    // The account now lives on this device: the other one is told it is in use elsewhere.
    EXPECT_EQ(ErrorCode(Post("shop", Offerwall(other, 1), otherSecret, "after")), 9000);
}

TEST_F(RefusalTest, TheTableToolsNeedTheAdministratorKey)
{
    httplib::Client client("127.0.0.1", m_Game->Port());
    const std::string body = R"({"SERVER_VERSION":3})";
    for (const std::string& key : { std::string(), std::string("guess") }) {
        httplib::Headers headers;
        if (!key.empty())
            headers.emplace(std::string(game::signature::kHEADER_ADMIN_KEY), key);
        httplib::Result result = client.Post("/api/table_check", headers, body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 403) << key;
    }
    // The tools' own signer adds the key of their setting.
    setenv("QUILLORY_ADMIN_KEY", "test-admin-key", 1);
    httplib::Headers headers;
    for (auto& [name, value] : game::DeviceSigner::Sign("/api/table_check", body))
        headers.emplace(name, value);
    unsetenv("QUILLORY_ADMIN_KEY");
    httplib::Result result = client.Post("/api/table_check", headers, body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_FALSE(result->body.empty());
}

TEST_F(RefusalTest, ChangesOnTheDeviceAloneAreRefusedWhileAServerKeepsTheRecord)
{
    const UserData before = *Data().UserData();
    engine::LogCapture log;
    EXPECT_FALSE(Data().AddItem(200, 5));
    EXPECT_FALSE(Data().AddFavor(2, 5));
    EXPECT_EQ(*Data().UserData(), before);
    EXPECT_TRUE(log.Contains("DataManager::AddItem - a game server keeps this record"));
    EXPECT_TRUE(log.Contains("DataManager::AddFavor - a game server keeps this record"));
    // Without a server they are the device's own changes, as ever.
    PlayOnDevice();
    EXPECT_TRUE(Data().AddItem(200, 5));
    EXPECT_TRUE(Data().SpendItem(200, 2));
    EXPECT_EQ(Data().GetItemQty(200), game::rules::GetItemQty(before, 200) + 3);
}

TEST_F(RefusalTest, DroppingTheAccountStartsThePlayerAfreshOnTheServerAndOnTheDevice)
{
    ASSERT_TRUE(Data().SaveUserData());
    int dropped = 0;
    Data().ReqDropAccount([&] { ++dropped; });
    EXPECT_EQ(dropped, 0) << "the device waits for the server";
    ASSERT_TRUE(Pump([&] { return dropped == 1; }));
    std::optional<UserData> server = ServerRecord(m_Uuid);
    ASSERT_TRUE(server);
    EXPECT_EQ(game::rules::GetItemQty(*server, 200), 0) << "the server's record is a new player's";
    EXPECT_FALSE(datatest::StoredRecord()) << "no record stays saved on the device";
    EXPECT_EQ(ServerRow(m_Uuid)->Secret, m_Secret) << "the device keeps its identity";
}

TEST_F(RefusalTest, ANewDeviceGetsItsSecretOnItsFirstRequestAndSignsTheNext)
{
    // A device the server has never seen: an identifier of its own and no secret kept yet.
    ASSERT_TRUE(Store().SetString("Quillory.DeviceIdentifier", "00112233445566778899aabbccddeeff"));
    ASSERT_TRUE(game::PreferenceManager::Instance()->SaveString(game::DeviceSigner::kPREF_SECRET, ""));
    const std::string uuid = game::FirebaseManager::GetUUID();
    ASSERT_EQ(uuid, "00112233445566778899aabbccddeeff");

    int calls = 0;
    Network().ReqShopRewardedAd([&] { ++calls; });
    ASSERT_TRUE(Pump([&] { return calls == 1; }));
    ASSERT_TRUE(game::DeviceSigner::HasSecret());
    ASSERT_TRUE(ServerRow(uuid));
    EXPECT_EQ(game::DeviceSigner::RestoreCode(), game::signature::RestoreCode(ServerRow(uuid)->Secret));

    const int32_t afterAd = game::rules::GetItemQty(*ServerRecord(uuid), 200);
    Network().ReqOfferwall("TAPJOY", 30);
    EXPECT_TRUE(Pump([&] { return game::rules::GetItemQty(*ServerRecord(uuid), 200) == afterAd + 30; }))
        << "the signed request was not applied";
}

}
}
