// The player's record and the settings as the preference store keeps them: what this version saves
// reads back equal, and the bytes an earlier version stored (its writer built a JSON document first,
// `saved_before/`) still read into the same records and are written again byte for byte.
#include "data/SettingData.h"
#include "data/UserData.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "shell/preference_fixture.h"
#include <gtest/gtest.h>

namespace {

using kSavedTYPE = game::PreferenceManager::kTYPE;

/// A played record with texts of every kind a player or a mail brings: scripts of the nine languages,
/// quotation marks, backslashes, line breaks and other control characters, an emoji.
game::UserData RecordSavedBefore()
{
    game::UserData r;
    r.ACTIVE_DT = 1797003456789;
    r.CRDT = 1797000000000;
    r.DT = 1797003450000;
    r.REVIEW = -1;
    r.LOBBY_CHARACTER = 3;
    r.NAME = "하늘 \"Sky\" \\ 🎉";
    r.PREV_NAME = "Étoile\t\x01";
    r.AD.SHOP_AD_EDDT = 1797086400000;
    r.ATTENDANCE = { 12, 12, 1797003450000 };
    r.ITEM = { { 200, 2147483647, 0, 0 }, { 201, 0, 3, 1797003450000 } };
    r.USED_ITEM = { { 210, 1, 0, 1797003000000 } };
    r.SELECT = { { 5000, 1797002000000 } };
    game::MailData mail;
    mail.TYPE = 2;
    mail.STDT = 1797000000000;
    mail.EDDT = 1797604800000;
    mail.MAIL_ID = 9007199254740993;
    mail.OPEN_DT = 1797003000000;
    mail.LOCALIZATION = { { "Korean", "출석 보상이 도착했어요!", "첫 줄\n둘째 줄", "" },
        { "Thai", "รางวัลเข้าสู่ระบบ", "ข้อความ \"พิเศษ\"", "https://example.invalid/?a=1&b=\\2" },
        { "Chinese", "签到奖励", "\r\n\f\b", "" } };
    mail.REWARD = { { 200, 30, 0, 0 }, { 201, 1, 0, 0 } };
    r.MAIL = { mail, mail };
    r.MAIL[1].MAIL_ID = 90001;
    r.MISSION = { 3, 1797007050000, 0 };
    r.STORY.CLEAR = { { 101, 0, 1797001000000, { 5000, 5001 } }, { 102, 1, 1797002000000, {} } };
    r.STORY.CRITICAL = { { 1003, 1 } };
    r.STORY.PURCHASE_SELECT = { { 102, 0 } };
    r.STORY.PURCHASE_STORY = { { 1005, 1797002500000 } };
    r.STORY.FAVOR = { { 2, 240 }, { 3, -5 } };
    r.STORY.GIFT = { { 2, { 210, 211, 212 } } };
    r.STORY.TEMP_FAVOR = { { 2, 3 } };
    r.STORY.TEMP_REWARD = { { 1001, 1, 0, 0 } };
    r.STORY.SCENE_NUMBER = 41;
    r.STORY.REWARD_SCENE_NUMBER = 40;
    r.STORY.ROUND = 1;
    r.ILLUST = { 4000, 4001 };
    r.TUTORIAL = 1797000100000;
    r.IS_DO_NOT_SELL = true;
    r.PURCHASE = { { 3, 1797002600000 } };
    return r;
}

game::SettingData SettingsSavedBefore()
{
    game::SettingData s;
    s.LOGIN_TYPE = game::SettingData::kLOGIN_TYPE::Guest;
    s.VIB = false;
    s.BGM_VOLUMN = 0.7f;
    s.SFX_VOLUMN = 0.05f;
    s.IS_FIRST_CONNECTION = false;
    s.IS_CHECK_POLICY = true;
    s.REWARDED_AD = game::SettingData::kREWARDED_AD::FailedToLoad;
    return s;
}

std::string SavedBeforeText(const char* file)
{
    std::optional<std::string> text
        = engine::ReadWholeFile(std::filesystem::path(QUILLORY_TEST_DIR) / "data" / "saved_before" / file);
    EXPECT_TRUE(text) << file;
    return text.value_or("");
}

using SavedRecordTest = preference_test::PreferenceFixture;

TEST_F(SavedRecordTest, BytesAnEarlierVersionStoredReadAsTheSameRecordsAndAreWrittenAgainAsTheyWere)
{
    const std::string record = SavedBeforeText("UserData.json");
    const std::string settings = SavedBeforeText("SettingData.json");
    ASSERT_TRUE(m_Store->SetString("UserData", record));
    ASSERT_TRUE(m_Store->SetString("SettingData", settings));

    engine::LogCapture log;
    EXPECT_EQ(Prefs().Load<game::UserData>(kSavedTYPE::None), RecordSavedBefore());
    EXPECT_EQ(Prefs().Load<game::SettingData>(kSavedTYPE::None), SettingsSavedBefore());

    ASSERT_TRUE(Prefs().Save(RecordSavedBefore(), kSavedTYPE::None));
    ASSERT_TRUE(Prefs().Save(SettingsSavedBefore(), kSavedTYPE::None));
    EXPECT_EQ(m_Store->GetString("UserData"), record);
    EXPECT_EQ(m_Store->GetString("SettingData"), settings);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A long-term player's record (hundreds of mails, items and clears) saved and loaded again in both
// wrappings, with a record read from it changed and saved once more.
TEST_F(SavedRecordTest, ALongTermPlayersRecordReadsBackEqual)
{
    game::UserData player = RecordSavedBefore();
    for (int i = 0; i < 300; ++i) {
        player.MAIL.push_back(player.MAIL[size_t(i % 2)]);
        player.MAIL.back().MAIL_ID = 100000 + i;
        player.ITEM.push_back({ 300 + i, i, 0, player.DT - i });
        player.STORY.CLEAR.push_back({ 1000 + i, i / 100, player.DT - i * 1000LL, { i, i + 1 } });
    }
    for (kSavedTYPE type : { kSavedTYPE::None, kSavedTYPE::Base64 }) {
        ASSERT_TRUE(Prefs().Save(player, type));
        std::optional<game::UserData> loaded = Prefs().Load<game::UserData>(type);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, player);
        loaded->MAIL.erase(loaded->MAIL.begin());
        ASSERT_TRUE(Prefs().Save(*loaded, type));
        EXPECT_EQ(Prefs().Load<game::UserData>(type), loaded);
    }
}

// Texts simdjson does not take but the document reader does: an integer beyond 64 bits in a member
// this version does not know, a byte-order mark before the object. They read before, so they still do.
TEST_F(SavedRecordTest, TextsOnlyTheDocumentReaderTakesStillRead)
{
    for (const char* text : { R"({"NAME":"하늘","FUTURE":123456789012345678901234567890})", "\xef\xbb\xbf{\"NAME\":\"하늘\"}" }) {
        ASSERT_TRUE(m_Store->SetString("UserData", text));
        std::optional<game::UserData> loaded = Prefs().Load<game::UserData>(kSavedTYPE::None);
        ASSERT_TRUE(loaded) << text;
        EXPECT_EQ(loaded->NAME, "하늘");
    }
}

}
