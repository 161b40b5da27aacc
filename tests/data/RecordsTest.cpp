// The saved forms of the player record and the settings: defaults, member order, round trips, and the
// reading rules for members that are absent, unknown or unexpected.
#include "data/SettingData.h"
#include "data/UserData.h"
#include <gtest/gtest.h>

using game::MailData;
using game::SettingData;
using game::UserData;

namespace {

/// A record with every member away from its default, as a player's record looks after some play.
UserData PlayedRecord()
{
    // A member left at its default here would pass the round trip even if it were never written,
    // because reading gives an absent member its default anyway. A new member of the record
    // therefore needs a distinct value here.
    UserData r;
    r.ACTIVE_DT = 1710072000123;
    r.CRDT = 1700000000000;
    r.DT = 1710072000000;
    r.REVIEW = 1705000000000;
    r.LOBBY_CHARACTER = 4;
    // The Korean letters and the quotation marks check that text outside ASCII and characters that
    // JSON must escape come back unchanged.
    r.NAME = "하늘 \"Sky\"";
    r.PREV_NAME = "Étoile";
    r.AD.SHOP_AD_EDDT = 1710158400000;
    r.ATTENDANCE = { 3, 12, 1710000000000 };
    // The braces fill members by position. Reordering members of the same type would still compile
    // but move these numbers to other members. Item 201 has a quantity of 0 and must survive as an
    // entry of its own.
    r.ITEM = { { 200, 350, 0, 0 }, { 201, 0, 0, 0 }, { 210, 2, 0, 0 } };
    r.USED_ITEM = { { 200, 40, 0, 0 } };
    r.SELECT = { { 101, 1700000000001 } };
    game::MailData mail;
    mail.TYPE = 2;
    mail.STDT = 1709000000000;
    // The number is 2^53 + 1. Read as a double it would become 9007199254740992, and the
    // comparison of the loaded record with the played one would fail.
    mail.MAIL_ID = 9007199254740993; // beyond a double's exact integers: must stay a 64-bit integer
    mail.LOCALIZATION = { { "English", "Welcome", "Hello", "https://example.invalid/" } };
    mail.REWARD = { { 200, 100, 0, 0 } };
    r.MAIL = { mail };
    r.MISSION = { 2, 1710075600000, 1710073800000 };
    r.STORY.CLEAR = { { 1001, 0, 1709990000000, { 101, 102 } } };
    r.STORY.CRITICAL = { { 1003, 1 } };
    r.STORY.PURCHASE_SELECT = { { 102, 0 } };
    r.STORY.PURCHASE_STORY = { { 1005, 0 } };
    r.STORY.FAVOR = { { 2, 35 }, { 3, 10 } };
    r.STORY.GIFT = { { 2, { 210, 211 } } };
    r.STORY.TEMP_FAVOR = { { 2, 3 } };
    r.STORY.TEMP_REWARD = { { 1001, 1, 0, 0 } };
    r.STORY.SCENE_NUMBER = 3;
    r.STORY.REWARD_SCENE_NUMBER = 2;
    r.STORY.ROUND = 1;
    r.ILLUST = { 1001 };
    r.TUTORIAL = 1709990000000;
    r.IS_DO_NOT_SELL = true;
    r.PURCHASE = { { 3, 1709990000000 } };
    return r;
}

// Keys come in the order in which the object yields them, so the order checks below need a Json
// type that keeps insertion order. One that sorts its keys would put AD second, right after
// ACTIVE_DT.
std::vector<std::string> KeysOf(const engine::Json& object)
{
    std::vector<std::string> keys;
    for (auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

TEST(PlayerRecordTest, FreshRecordHasEveryNestedRecordAndListAtZero)
{
    // Nothing is left out for being empty: lists are written as [] and nested records in full. The
    // exact text also pins the names. Renaming a member would make older saves lose its value,
    // since the old name is ignored as unknown and the new one keeps its default.
    const engine::Json json = engine::ToJson(UserData {});
    EXPECT_EQ(json.dump(),
        R"({"ACTIVE_DT":0,"CRDT":0,"DT":0,"REVIEW":0,"LOBBY_CHARACTER":0,"NAME":"","PREV_NAME":"","AD":{"SHOP_AD_EDDT":0},)"
        R"("ATTENDANCE":{"INDEX":0,"COUNT":0,"DT":0},"ITEM":[],"USED_ITEM":[],"SELECT":[],"MAIL":[],)"
        R"("MISSION":{"INDEX":0,"EDDT":0,"AD_EDDT":0},"STORY":{"CLEAR":[],"CRITICAL":[],"PURCHASE_SELECT":[],)"
        R"("PURCHASE_STORY":[],"FAVOR":[],"GIFT":[],"TEMP_FAVOR":[],"TEMP_REWARD":[],"SCENE_NUMBER":0,)"
        R"("REWARD_SCENE_NUMBER":0,"ROUND":0},"ILLUST":[],"TUTORIAL":0,"IS_DO_NOT_SELL":false,"PURCHASE":[]})");
}

TEST(PlayerRecordTest, FreshSettingsHaveTheDeviceDefaults)
{
    // The login type is saved as its number and not as a name, and the volumes keep a decimal
    // point even when whole.
    EXPECT_EQ(engine::ToJsonText(SettingData {}),
        R"({"LOGIN_TYPE":0,"VIB":true,"BGM_VOLUMN":1.0,"SFX_VOLUMN":1.0,"PUSH":true,"IS_FIRST_CONNECTION":true,)"
        R"("IS_CHECK_PERMISSION":false,"IS_CHECK_POLICY":false,"IS_PERSONAL_AD":false,"IS_DO_NOT_SELL":false,)"
        R"("IS_AGE_RESTRICTED_USER":true,"REWARDED_AD":0,"PLATFORM_SIGN_IN":0})");
}

TEST(PlayerRecordTest, PlayedRecordRoundTripsWithItsMembersInSavedOrder)
{
    const UserData played = PlayedRecord();
    const std::string text = engine::ToJsonText(played);
    auto json = engine::ParseJson(text);
    ASSERT_TRUE(json);
    EXPECT_EQ(KeysOf(*json),
        (std::vector<std::string> { "ACTIVE_DT", "CRDT", "DT", "REVIEW", "LOBBY_CHARACTER", "NAME", "PREV_NAME", "AD", "ATTENDANCE",
            "ITEM", "USED_ITEM", "SELECT", "MAIL", "MISSION", "STORY", "ILLUST", "TUTORIAL", "IS_DO_NOT_SELL", "PURCHASE" }));
    EXPECT_EQ(KeysOf((*json)["STORY"]),
        (std::vector<std::string> { "CLEAR", "CRITICAL", "PURCHASE_SELECT", "PURCHASE_STORY", "FAVOR", "GIFT", "TEMP_FAVOR",
            "TEMP_REWARD", "SCENE_NUMBER", "REWARD_SCENE_NUMBER", "ROUND" }));
    // PlayedRecord leaves EDDT, OPEN_DT and OBTAIN_DT of this mail unset, yet they must appear in
    // the saved text.
    EXPECT_EQ(KeysOf((*json)["MAIL"][0]),
        (std::vector<std::string> { "TYPE", "STDT", "EDDT", "MAIL_ID", "OPEN_DT", "OBTAIN_DT", "LOCALIZATION", "REWARD" }));
    EXPECT_EQ(KeysOf((*json)["ITEM"][0]), (std::vector<std::string> { "ITEM_CODE", "QTY", "ITEM_DESC", "DT" }));

    UserData loaded;
    ASSERT_TRUE(engine::ReadRecord(*json, loaded));
    EXPECT_EQ(loaded, played);
    // Writing the loaded record again must give the same text, which would also reveal a
    // difference in a member that the record's own comparison passes over.
    EXPECT_EQ(engine::ToJsonText(loaded), text);
}

TEST(PlayerRecordTest, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    // The unknown members stand both at the top level and inside STORY, so the rule is checked for
    // nested records too. The empty AD object counts as present, with all its members absent.
    auto json = engine::ParseJson(R"({"NAME":"Mina","FORMER_FIELD":[1,2],"STORY":{"ROUND":2,"OLD":true},"AD":{}})");
    ASSERT_TRUE(json);
    UserData loaded;
    ASSERT_TRUE(engine::ReadRecord(*json, loaded));
    UserData expected;
    expected.NAME = "Mina";
    expected.STORY.ROUND = 2;
    EXPECT_EQ(loaded, expected);
    // Unknown members are skipped and not carried along, so the next save of such a record drops
    // them.
    EXPECT_EQ(engine::ToJsonText(loaded).find("FORMER_FIELD"), std::string::npos);
}

TEST(PlayerRecordTest, UnexpectedValuesLoadAsTheyAre)
{
    // Reading does not check ranges or look codes up in the tables. Negative quantities and codes
    // without a row reach the code that uses the record, which has to cope with them.
    auto json = engine::ParseJson(
        R"({"LOBBY_CHARACTER":77,"ITEM":[{"ITEM_CODE":-5,"QTY":-20},{"ITEM_CODE":99999,"QTY":3}],"STORY":{"FAVOR":[{"INDEX":42,"QTY":-1}]}})");
    ASSERT_TRUE(json);
    UserData loaded;
    ASSERT_TRUE(engine::ReadRecord(*json, loaded));
    EXPECT_EQ(loaded.LOBBY_CHARACTER, 77);
    ASSERT_EQ(loaded.ITEM.size(), 2u);
    EXPECT_EQ(loaded.ITEM[0].ITEM_CODE, -5);
    EXPECT_EQ(loaded.ITEM[0].QTY, -20);
    EXPECT_EQ(loaded.ITEM[1].ITEM_CODE, 99999);
    EXPECT_EQ(loaded.STORY.FAVOR[0].QTY, -1);
}

TEST(PlayerRecordTest, SettingsRoundTripIncludingALoginTypeWithoutName)
{
    SettingData s;
    s.LOGIN_TYPE = SettingData::kLOGIN_TYPE::Apple;
    s.VIB = false;
    // 0.25 and 0 are exact in binary, so the floats can be compared for equality after the trip
    // through text.
    s.BGM_VOLUMN = 0.25f;
    s.SFX_VOLUMN = 0.f;
    s.IS_AGE_RESTRICTED_USER = false;
    SettingData loaded;
    ASSERT_TRUE(engine::ReadRecord(*engine::ParseJson(engine::ToJsonText(s)), loaded));
    EXPECT_EQ(loaded, s);
    // This reads into the record already filled above, so only LOGIN_TYPE is looked at. What
    // becomes of the members absent from this text is not tested here.
    ASSERT_TRUE(engine::ReadRecord(*engine::ParseJson(R"({"LOGIN_TYPE":9})"), loaded));
    EXPECT_EQ(int(loaded.LOGIN_TYPE), 9);
}

TEST(PlayerRecordTest, NameFallsBackToThePreviousPlayThrough)
{
    struct Case {
        const char* Name;
        const char* Previous;
        const char* Shown;
    };
    // An empty NAME counts as not set: "" with "Sora" shows "Sora", while "Mina" with "Sora" shows
    // "Mina". With both empty the result is empty, so callers must be ready for a blank name.
    for (const Case& c : { Case { "Mina", "Sora", "Mina" }, Case { "", "Sora", "Sora" }, Case { "", "", "" } }) {
        UserData r;
        r.NAME = c.Name;
        r.PREV_NAME = c.Previous;
        EXPECT_EQ(r.Name(), c.Shown) << c.Name << "/" << c.Previous;
    }
}

TEST(PlayerRecordTest, MailTextsComeInTheCurrentLanguageElseTheFirstEntry)
{
    MailData mail;
    // A mail without any localisation has no first entry to fall back on, so the getters return
    // null and callers have to check before dereferencing.
    EXPECT_EQ(mail.GetTitle("English"), nullptr);
    EXPECT_EQ(mail.GetMessage("English"), nullptr);
    EXPECT_EQ(mail.GetOpenURL("English"), nullptr);
    // Korean stands first on purpose: Thai has no entry and must get the Korean texts, which shows
    // that the fallback is the first entry and not English.
    mail.LOCALIZATION = { { "Korean", "환영", "안녕하세요", "k-url" }, { "English", "Welcome", "Hello", "e-url" } };
    struct Case {
        const char* Language;
        const char* Title;
        const char* Message;
        const char* Url;
    };
    for (const Case& c : { Case { "English", "Welcome", "Hello", "e-url" }, Case { "Korean", "환영", "안녕하세요", "k-url" },
             Case { "Thai", "환영", "안녕하세요", "k-url" } }) {
        // The assertion ends the test on a null title, before the line below would dereference it.
        ASSERT_NE(mail.GetTitle(c.Language), nullptr);
        EXPECT_EQ(*mail.GetTitle(c.Language), c.Title) << c.Language;
        EXPECT_EQ(*mail.GetMessage(c.Language), c.Message) << c.Language;
        EXPECT_EQ(*mail.GetOpenURL(c.Language), c.Url) << c.Language;
    }
}

}
