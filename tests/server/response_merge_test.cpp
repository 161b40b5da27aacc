// The merge of the server's answers into the player record: a table of answers against a prepared
// record, the gained-item list, the error object, and an answer that reaches the record through the
// transport. The merge keeps the record in memory only.
#include "ServerFixture.h"
#include "../shell/popup_fixture.h"
#include "data/InventoryRules.h"
#include "engine/device/Device.h"

namespace {

using engine::Json;
using game::UserData;

// Feeds answers to ResUpdateUserData and checks what becomes of the player record, the stored copy
// and the continuation. A table case prepares the record, gives the answer as JSON text and
// compares a copy taken before the merge with the live record after it. Plain tests on the same
// fixture cover the new-illustration list, gained items, the error flag and a whole record. The
// last two go through the popup and through the transport, where gains have to be worked out from
// the totals held before the merge.
struct MergeCase {
    const char* Name;
    std::function<void(UserData&)> Setup;
    const char* Answer;
    /// The continuation runs (false: the answer stops the merge and nothing changes).
    bool Merged;
    // Optional. `before` is a copy taken after Setup, `after` is the live record.
    std::function<void(const UserData& before, const UserData& after)> Check;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.Name; }

// Also serves the plain TEST_F tests below, which have no parameter and so must not call GetParam.
class MergeCaseTest : public datatest::SignedInTest, public testing::WithParamInterface<MergeCase> { };

TEST_P(MergeCaseTest, ChangesTheRecordAsTheAnswerSays)
{
    const MergeCase& c = GetParam();
    UserData& user = *Data().UserData();
    if (c.Setup)
        c.Setup(user);
    // A full copy, not a reference, since the merge changes the record in place.
    const UserData before = user;
    // Compared again at the end, to show that the merge does not write the record to the store.
    const std::string stored = Store().GetString("UserData");
    Json answer = Json::parse(c.Answer);
    int calls = 0;
    game::NetworkManager::Instance()->ResUpdateUserData(answer, false, [&] { ++calls; });
    // Nothing is pumped in between, so the continuation has to run inside the merge call.
    EXPECT_EQ(calls, c.Merged ? 1 : 0);
    if (!c.Merged) {
        EXPECT_EQ(user, before);
    }
    if (c.Check)
        c.Check(before, user);
    EXPECT_EQ(Store().GetString("UserData"), stored);
}

const game::IndexQtyData Favor2 { 2, 40 };

INSTANTIATE_TEST_SUITE_P(Merges, MergeCaseTest,
    testing::Values(
        MergeCase { "NullFavorEmptiesTheList", [](UserData& u) { u.STORY.FAVOR = { Favor2 }; }, R"({"STORY":{"FAVOR":null}})", true,
            [](const UserData&, const UserData& a) { EXPECT_TRUE(a.STORY.FAVOR.empty()); } },
        MergeCase { "EmptyStoryLeavesFavor", [](UserData& u) { u.STORY.FAVOR = { Favor2 }; }, R"({"STORY":{}})", true,
            [](const UserData& b, const UserData& a) { EXPECT_EQ(a, b); } },
        MergeCase { "FavorFoundOrAppended", [](UserData& u) { u.STORY.FAVOR = { Favor2 }; },
            R"({"STORY":{"FAVOR":{"2":{"QTY":45},"3":{"QTY":7}}}})", true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.STORY.FAVOR, (std::vector<game::IndexQtyData> { { 2, 45 }, { 3, 7 } }));
            } },
        MergeCase { "CriticalNeverChangesARecordedIndex", [](UserData& u) { u.STORY.CRITICAL = { { 5, 0 } }; },
            R"({"STORY":{"CRITICAL":{"5":"true","6":"true","7":"false"}}})", true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.STORY.CRITICAL, (std::vector<game::IndexQtyData> { { 5, 0 }, { 6, 1 }, { 7, 0 } }));
            } },
        MergeCase { "NullListsEmptied",
            [](UserData& u) {
                u.STORY.GIFT = { { 2, { 210 } } };
                u.STORY.CLEAR = { { .INDEX = 1002 } };
                u.STORY.CRITICAL = { { 5, 1 } };
            },
            R"({"STORY":{"GIFT":null,"CLEAR":null,"CRITICAL":null}})", true,
            [](const UserData&, const UserData& a) {
                EXPECT_TRUE(a.STORY.GIFT.empty());
                EXPECT_TRUE(a.STORY.CLEAR.empty());
                EXPECT_TRUE(a.STORY.CRITICAL.empty());
            } },
        MergeCase { "ClearRefillsItsChoicesAndPlainMembers", [](UserData& u) { u.STORY.CLEAR = { { .INDEX = 1002, .ROUND = 0, .SELECT = { 1 } } }; },
            R"({"STORY":{"CLEAR":{"1002":{"ROUND":1,"DT":77,"SELECT":{"12":"1","15":"1"}},"1003":{"DT":5}},"SCENE_NUMBER":3,"TEMP_FAVOR":{"2":1}}})",
            true,
            [](const UserData&, const UserData& a) {
                ASSERT_EQ(a.STORY.CLEAR.size(), 2u);
                EXPECT_EQ(a.STORY.CLEAR[0].SELECT, (std::vector<int32_t> { 12, 15 }));
                EXPECT_EQ(a.STORY.CLEAR[0].ROUND, 1);
                EXPECT_EQ(a.STORY.CLEAR[0].DT, 77);
                EXPECT_EQ(a.STORY.CLEAR[1].INDEX, 1003);
                EXPECT_EQ(a.STORY.SCENE_NUMBER, 3);
                EXPECT_TRUE(a.STORY.TEMP_FAVOR.empty());
            } },
        MergeCase { "GiftsAndPurchasesAppendOnlyWhatIsNew",
            [](UserData& u) {
                u.STORY.GIFT = { { 2, { 210 } } };
                u.STORY.PURCHASE_SELECT = { { 102, 9 } };
            },
            R"({"STORY":{"GIFT":{"2":{"210":1,"211":1},"4":{"212":1}},"PURCHASE_SELECT":{"102":1,"103":1},"PURCHASE_STORY":{"1003":1}}})", true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.STORY.GIFT, (std::vector<game::GiftData> { { 2, { 210, 211 } }, { 4, { 212 } } }));
                EXPECT_EQ(a.STORY.PURCHASE_SELECT, (std::vector<game::IndexTimeData> { { 102, 9 }, { 103, 0 } }));
                EXPECT_EQ(a.STORY.PURCHASE_STORY, (std::vector<game::IndexTimeData> { { 1003, 0 } }));
            } },
        MergeCase { "ItemsAndUsedItemsFoundOrAppended", [](UserData& u) { u.ITEM = { { .ITEM_CODE = 200, .QTY = 100 } }; },
            R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":150},"201":{"ITEM_CODE":201,"QTY":2},"x1":{"QTY":9}},"USED_ITEM":{"200":{"QTY":30}}})", true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.ITEM, (std::vector<game::ItemQtyData> { { .ITEM_CODE = 200, .QTY = 150 }, { .ITEM_CODE = 201, .QTY = 2 } }));
                EXPECT_EQ(a.USED_ITEM, (std::vector<game::ItemQtyData> { { .ITEM_CODE = 200, .QTY = 30 } }));
            } },
        MergeCase { "MailRemovedOverwrittenOrAppended",
            [](UserData& u) { u.MAIL = { { .MAIL_ID = 1 }, { .MAIL_ID = 2 }, { .MAIL_ID = 1 } }; },
            R"({"MAIL":{"1":null,"2":{"OPEN_DT":5},"9000000000123":{"TYPE":11}}})", true,
            [](const UserData&, const UserData& a) {
                ASSERT_EQ(a.MAIL.size(), 2u);
                EXPECT_EQ(a.MAIL[0].MAIL_ID, 2);
                EXPECT_EQ(a.MAIL[0].OPEN_DT, 5);
                EXPECT_EQ(a.MAIL[1].MAIL_ID, 9000000000123);
                EXPECT_EQ(a.MAIL[1].TYPE, 11);
            } },
        MergeCase { "PlainMembersReplacedServerAndUnknownKeysIgnored", [](UserData& u) { u.NAME = "Old"; u.TUTORIAL = 3; },
            R"({"NAME":"Mina","AD":{"SHOP_AD_EDDT":44},"SERVER":{"NAME":"x"},"WHATEVER":1,"OBTAIN_ITEM":{}})", true,
            [](const UserData&, const UserData& a) {
                EXPECT_EQ(a.NAME, "Mina");
                EXPECT_EQ(a.AD.SHOP_AD_EDDT, 44);
                EXPECT_EQ(a.TUTORIAL, 3);
            } },
        // One value of the wrong shape refuses the whole answer: nothing of it is merged.
        MergeCase { "ItemThatIsNotAnObject", {}, R"({"ITEM":{"200":5},"NAME":"Mina"})", false, {} },
        MergeCase { "ItemMemberOfTheWrongType", {}, R"({"NAME":"Mina","ITEM":{"201":{"QTY":"many"}}})", false, {} },
        MergeCase { "MailThatIsNotAnObject", {}, R"({"NAME":"Mina","MAIL":{"3":[1]}})", false, {} },
        MergeCase { "FavorThatIsNotAnObject", {}, R"({"NAME":"Mina","STORY":{"FAVOR":{"2":1}}})", false, {} },
        MergeCase { "ClearThatIsNotAnObject", {}, R"({"NAME":"Mina","STORY":{"CLEAR":{"1002":"x"}}})", false, {} },
        MergeCase { "StoryMemberOfTheWrongType", {}, R"({"NAME":"Mina","STORY":{"ROUND":"two"}})", false, {} },
        MergeCase { "PlainMemberOfTheWrongType", {}, R"({"ITEM":{"200":{"QTY":5}},"NAME":7})", false, {} },
        MergeCase { "CountBeyondItsField", {}, R"({"NAME":"Mina","USED_ITEM":{"200":{"QTY":3000000000}}})", false, {} },
        MergeCase { "ItemCodeKeyBeyondItsField", {}, R"({"NAME":"Mina","ITEM":{"4294967496":{"QTY":5}}})", false, {} },
        MergeCase { "AnyOtherErrorCodeChangesAndCallsNothing", {}, R"({"ERROR":{"CODE":1},"NAME":"Mina"})", false, {} }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MergeCaseTest, NewIllustrationMarksReplaceTheList)
{
    // An old mark, there to show that the list is replaced and not extended.
    Data().ListOfNewIllust() = { 1 };
    Json answer = Json::parse(R"({"ILLUST":{"1002":"0","1003":"1","1004":"0"}})");
    game::NetworkManager::Instance()->ResUpdateUserData(answer, false, {});
    // Only keys with the value "0" count as new, so 1003 with "1" is left out.
    EXPECT_EQ(Data().ListOfNewIllust(), (std::list<int32_t> { 1002, 1004 }));
}

TEST_F(MergeCaseTest, GainedItemsAreTheNewTotalsLessWhatWasOwned)
{
    Data().UserData()->ITEM = { { .ITEM_CODE = 200, .QTY = 100 } };
    const Json obtained = Json::parse(R"({"200":{"ITEM_CODE":200,"QTY":150},"210":{"ITEM_CODE":210,"QTY":1}})");
    engine::JsonReadContext problems;
    auto gained = Data().ParseToObtainItem(&obtained, problems);
    EXPECT_TRUE(problems.Ok()) << problems.Summary();
    ASSERT_TRUE(gained);
    ASSERT_EQ(gained->size(), 2u);
    EXPECT_EQ(gained->front().ITEM_CODE, 200);
    EXPECT_EQ(gained->front().QTY, 50);
    gained->pop();
    EXPECT_EQ(gained->front().QTY, 1);
    const Json null = nullptr;
    EXPECT_FALSE(Data().ParseToObtainItem(&null, problems));
    EXPECT_FALSE(Data().ParseToObtainItem(nullptr, problems));
    EXPECT_TRUE(problems.Ok());
}

TEST_F(MergeCaseTest, AnErrorMergesAndCallsNothing)
{
    const UserData before = *Data().UserData();
    Json none = nullptr;
    int calls = 0;
    // The second argument marks the request as failed; the table passes false there and puts its
    // error inside the answer.
    game::NetworkManager::Instance()->ResUpdateUserData(none, true, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*Data().UserData(), before);
}

TEST_F(MergeCaseTest, AWholeRecordFromTheServerIsTakenWithItsLoginType)
{
    const Json record = Json::parse(R"({"NAME":"Mina","LOBBY_CHARACTER":3,"ITEM":{"200":{"ITEM_CODE":200,"QTY":7}},
        "STORY":{"SCENE_NUMBER":4},"MAIL":{"5":{"TYPE":1}},"ILLUST":{"1002":"0"}})");
    ASSERT_TRUE(Data().SetUserData(record, game::SettingData::kLOGIN_TYPE::Google));
    const UserData& user = *Data().UserData();
    EXPECT_EQ(user.NAME, "Mina");
    EXPECT_EQ(user.LOBBY_CHARACTER, 3);
    EXPECT_EQ(game::rules::GetItemQty(user, 200), 7);
    EXPECT_EQ(user.STORY.SCENE_NUMBER, 4);
    ASSERT_EQ(user.MAIL.size(), 1u);
    EXPECT_EQ(user.MAIL[0].MAIL_ID, 5);
    EXPECT_EQ(Data().ListOfNewIllust(), (std::list<int32_t> { 1002 }));
    EXPECT_EQ(Data().SettingData().LOGIN_TYPE, game::SettingData::kLOGIN_TYPE::Google);
}

TEST_F(MergeCaseTest, AWholeRecordThatCannotBeReadChangesNothing)
{
    const UserData before = *Data().UserData();
    const game::SettingData::kLOGIN_TYPE loginType = Data().SettingData().LOGIN_TYPE;
    const Json record = Json::parse(R"({"NAME":"Mina","ITEM":{"200":{"ITEM_CODE":200,"QTY":"seven"}}})");
    EXPECT_FALSE(Data().SetUserData(record, game::SettingData::kLOGIN_TYPE::Google));
    EXPECT_EQ(*Data().UserData(), before);
    EXPECT_EQ(Data().SettingData().LOGIN_TYPE, loginType);
}

/// The duplicate-access answer with the game's real popup.
class DuplicateAccessTest : public popuptest::PopupTest { };

TEST_F(DuplicateAccessTest, ShowsThePopupThatOnlyQuitsAndMergesNothing)
{
    game::DataManager& data = *game::DataManager::Instance();
    // The data manager is filled by hand here, before the record is read and copied.
    data.SetServerData();
    data.SetUserDataLocal();
    const UserData before = *data.UserData();
    // The quit request is static state shared by all tests, so it is cleared before the check and
    // again at the end.
    engine::Device::ClearQuitRequest();
    // NAME and ITEM come with the error so that a merge, even a partial one, would show in the
    // record.
    Json answer = Json::parse(R"({"ERROR":{"CODE":9000},"NAME":"Mina","ITEM":{"200":{"QTY":5}}})");
    int calls = 0;
    game::NetworkManager::Instance()->ResUpdateUserData(answer, false, [&] { ++calls; });
    game::UIPopUp* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*data.UserData(), before);
    // The back key does not close it, and nothing quits until it is confirmed.
    BackKey();
    EXPECT_EQ(ShownPopup(), popup);
    EXPECT_FALSE(engine::Device::QuitRequested());
    ASSERT_EQ(popup->m_ButtonList.size(), 1u);
    popup->m_ButtonList[0]->OnTouchButton();
    EXPECT_TRUE(engine::Device::QuitRequested());
    engine::Device::ClearQuitRequest();
    // Confirming the popup does not run the continuation either.
    EXPECT_EQ(calls, 0);
}

using servertest::ServerTest;

TEST_F(ServerTest, AnAnswerThroughTheTransportReachesTheRecordAndTheCallback)
{
    // Set before the request goes out. OBTAIN_ITEM and ITEM carry the same new total of 150, not
    // the difference.
    SetAnswer(R"({"OBTAIN_ITEM":{"200":{"ITEM_CODE":200,"QTY":150}},"ITEM":{"200":{"ITEM_CODE":200,"QTY":150}},"MISSION":{"INDEX":4,"EDDT":0,"AD_EDDT":0}})");
    Data().UserData()->ITEM = { { .ITEM_CODE = 200, .QTY = 100 } };
    std::vector<game::ItemQtyData> gained;
    int calls = 0;
    // The queue is taken by value, so the callback can empty it while reading.
    Network().ReqFinishMission([&](game::DataManager::ItemQueue queue) {
        ++calls;
        for (; !queue.empty(); queue.pop())
            gained.push_back(queue.front());
    });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    Settle();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(gained.size(), 1u);
    // The gain must be worked out before ITEM is merged: 150 - 100 = 50, whereas after the merge
    // it would be 150 - 150 = 0.
    EXPECT_EQ(gained[0].QTY, 50);
    EXPECT_EQ(game::rules::GetItemQty(*Data().UserData(), 200), 150);
    EXPECT_EQ(Data().UserData()->MISSION.INDEX, 4);
}

}
