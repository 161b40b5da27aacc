// The gift-code stand-in: codes matched without regard to case after trimming, the answer for each
// kind of refusal, use limits per code, use counts kept in the preference store across a restart, and
// a code list or stored counts that cannot be read.
#include "engine/assets/ResourceFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/GiftCodes.h"
#include "shell/PreferenceManager.h"
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using game::GiftCodes;

namespace {

class GiftCodesTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = std::filesystem::path(testing::TempDir()) / fmt::format("quillory-giftcodes-{}-{}", info->name(), getpid());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder / "res" / "Scripts");
        m_OldRoots = engine::ResourceFolder::Roots();
        engine::ResourceFolder::SetRoots({ m_Folder / "res" });
        WriteList(R"([
          { "CODE": "Spring24", "REWARD_TYPE": "mbekzs", "AMOUNT": 40, "MAX_USE": 1 },
          { "CODE": "TWICE", "REWARD_TYPE": "mbekts", "AMOUNT": 2, "MAX_USE": 2 },
          { "CODE": "NOLIMIT", "REWARD_TYPE": "mbekdj2", "AMOUNT": 1 }
        ])");
        Reopen();
    }
    void TearDown() override
    {
        game::PreferenceManager::Instance()->SetStore(nullptr);
        engine::PreferenceStore::SetDefault(nullptr);
        engine::ResourceFolder::SetRoots(m_OldRoots);
        std::filesystem::remove_all(m_Folder);
    }
    void WriteList(const char* json) { std::ofstream(m_Folder / "res" / "Scripts" / "GIFT_CODES.json") << json; }
    /// As after a restart: the store is opened again from its file.
    void Reopen()
    {
        engine::PreferenceStore::SetDefault(nullptr);
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::Open(m_Folder / "prefs.db"));
        ASSERT_NE(engine::PreferenceStore::Default(), nullptr);
        game::PreferenceManager::Instance()->SetStore(nullptr);
    }
    GiftCodes::Result Redeem(std::string_view code)
    {
        m_Results.clear();
        GiftCodes::Redeem(code, [this](const GiftCodes::Result& r) { m_Results.push_back(r); });
        EXPECT_EQ(m_Results.size(), 1u) << "one report per redemption";
        return m_Results.empty() ? GiftCodes::Result {} : m_Results.back();
    }

    std::filesystem::path m_Folder;
    std::vector<std::filesystem::path> m_OldRoots;
    std::vector<GiftCodes::Result> m_Results;
};

TEST_F(GiftCodesTest, NormalizesCaseAndSurroundingSpaces)
{
    // Trimming covers tabs and line ends as well as spaces, but a space inside the code stays: a
    // tab, "spr ing" and a line end become "SPR ING". Text of spaces alone becomes empty.
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>> {
             { "spring24", "SPRING24" }, { "  Spring24 ", "SPRING24" }, { "\tspr ing\n", "SPR ING" }, { "", "" }, { "   ", "" } })
        EXPECT_EQ(GiftCodes::Normalize(in), out) << "[" << in << "]";
}

TEST_F(GiftCodesTest, AnswersEachCase)
{
    struct Case {
        const char* Code;
        std::string_view Message;
        const char* Type;
        int32_t Amount;
    };
    // The order of the rows matters because uses add up from row to row. "twice" and "Twice" use
    // both permitted redemptions, so "TWICE" is refused. A used-up code still names its reward
    // type but gives an amount of 0, while an unknown code has no type.
    for (Case c : { Case { " spring24 ", GiftCodes::kSUCCESS, "mbekzs", 40 }, Case { "SPRING24", GiftCodes::kUSED_UP, "mbekzs", 0 },
             Case { "twice", GiftCodes::kSUCCESS, "mbekts", 2 }, Case { "Twice", GiftCodes::kSUCCESS, "mbekts", 2 },
             Case { "TWICE", GiftCodes::kUSED_UP, "mbekts", 0 }, Case { "nolimit", GiftCodes::kSUCCESS, "mbekdj2", 1 },
             Case { "nolimit", GiftCodes::kUSED_UP, "mbekdj2", 0 }, Case { "NOPE", GiftCodes::kUNKNOWN, "", 0 },
             Case { "  ", GiftCodes::kEMPTY, "", 0 } }) {
        SCOPED_TRACE(c.Code);
        GiftCodes::Result r = Redeem(c.Code);
        EXPECT_EQ(r.Message, c.Message);
        EXPECT_EQ(r.RewardType, c.Type);
        EXPECT_EQ(r.Amount, c.Amount);
        // Refusals carry the normalised code too, so even a blank entry gives a list of one empty
        // string.
        EXPECT_EQ(r.List, std::vector<std::string> { GiftCodes::Normalize(c.Code) });
    }
}

// One use is made before each restart. The limit of two is reached on the third attempt only if
// both earlier uses were read back from the file.
TEST_F(GiftCodesTest, UseCountsSurviveARestart)
{
    EXPECT_EQ(Redeem("twice").Message, GiftCodes::kSUCCESS);
    Reopen();
    EXPECT_EQ(GiftCodes::UseCount("TWICE"), 1);
    EXPECT_EQ(Redeem("twice").Message, GiftCodes::kSUCCESS);
    Reopen();
    EXPECT_EQ(Redeem("twice").Message, GiftCodes::kUSED_UP);
    EXPECT_EQ(GiftCodes::UseCount("twice"), 2);
}

TEST_F(GiftCodesTest, BadListEntriesAreSkippedWithAnError)
{
    // Entries are counted from 0. Entry 0 is good, entry 1 has a number for its code, entry 2 is
    // plain text and entry 3 has no amount, so one code is loaded.
    WriteList(R"([ { "CODE": "GOOD", "REWARD_TYPE": "mbekzs", "AMOUNT": 5 }, { "CODE": 7 }, "text",
                   { "CODE": "NOAMOUNT", "REWARD_TYPE": "mbekzs" } ])");
    engine::LogCapture log;
    EXPECT_EQ(GiftCodes::LoadCodeList().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GIFT_CODES.json entry 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "entry 3"));
    EXPECT_EQ(Redeem("noamount").Message, GiftCodes::kUNKNOWN);

    // When the file as a whole cannot be read there are no codes at all, so "good", which the
    // earlier list held, is now unknown.
    WriteList("{ not json");
    EXPECT_TRUE(GiftCodes::LoadCodeList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GIFT_CODES.json is not a JSON array"));
    EXPECT_EQ(Redeem("good").Message, GiftCodes::kUNKNOWN);
}

TEST_F(GiftCodesTest, UnreadableStoredCountsAreReportedAndCountedFromNone)
{
    // Stores a list that is cut off before its closing bracket, in the place where the use counts
    // are kept.
    game::PreferenceManager::Instance()->SaveString(GiftCodes::kUSE_COUNT_KEY, "[1, 2");
    engine::LogCapture log;
    EXPECT_EQ(Redeem("spring24").Message, GiftCodes::kSUCCESS);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GiftCodeUses"));
    // The refusal shows that the first redemption was counted despite the damaged text, so a code
    // limited to one use cannot be repeated without end.
    EXPECT_EQ(Redeem("spring24").Message, GiftCodes::kUSED_UP);
}

}
