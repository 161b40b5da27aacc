#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "preference_fixture.h"
#include "shell/EncryptManager.h"
#include <regex>
#include <sqlite3.h>

using engine::LogCapture;
using engine::LogLevel;
using game::EncryptManager;
using kTYPE = game::PreferenceManager::kTYPE;
using namespace preference_test;

namespace game {
/// A wrapping as GoogleTest shows the parameter of the wrapping tests (found beside the enumeration).
static void PrintTo(EncryptManager::kTYPE type, std::ostream* os) { *os << engine::EnumName(type); }
}

namespace {

// The member names themselves serve as store keys, so renaming a member would point to a different
// stored value.
QUILL_ENUM(kSampleKey, Quillory_Localization, IsAppReview, NgsekTzx235TazWbt)

SampleUserData MakePlayer()
{
    SampleUserData player;
    player.NICKNAME = "하늘 \"Sky\" Étoile";
    player.GEM = 300;
    player.ITEMS = { { 200, 5 }, { 201, 2 }, { 210, 1 } };
    player.SETTING.IS_VIBRATION = false;
    player.SETTING.BGM_VOLUMN = 0.25f;
    return player;
}

using PreferenceManagerTest = PreferenceFixture;

TEST_F(PreferenceManagerTest, FreshStoreGivesDefaultsAndWritesNothingUntilTheFirstSave)
{
    LogCapture log;
    EXPECT_FALSE(Prefs().HasKey<SampleSettingData>());
    std::optional<SampleSettingData> settings = Prefs().Load<SampleSettingData>(kTYPE::None);
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, SampleSettingData {});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ PreferenceManager::Load ] = SampleSettingData, 0 bytes: none saved, the defaults"));
    EXPECT_FALSE(Prefs().HasKey<SampleSettingData>());

    EXPECT_TRUE(Prefs().Save(*settings, kTYPE::None));
    EXPECT_TRUE(Prefs().HasKey<SampleSettingData>());
    EXPECT_EQ(Prefs().LoadString("Quillory_Localization", ""), "");
}

class PreferenceWrappingTest : public PreferenceFixture, public testing::WithParamInterface<kTYPE> { };

TEST_P(PreferenceWrappingTest, RecordRoundTripStoresTheWrappedCompactJson)
{
    const kTYPE type = GetParam();
    const SampleUserData player = MakePlayer();
    const std::string json = engine::ToJsonText(player);
    ASSERT_EQ(json.find_first_of(" \n"), json.find(' ')) << "only the nickname holds spaces";
    const std::string stored = type == kTYPE::Base64 ? EncryptManager::Instance()->EncryptBase64(json) : json;

    LogCapture log;
    ASSERT_TRUE(Prefs().Save(player, type));
    EXPECT_EQ(m_Store->GetString("SampleUserData"), stored);
    // The log names the size (stored when saving, unwrapped when loading), not the text: a long-term
    // player's record is half a megabyte.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ PreferenceManager::Save ] = SampleUserData, " + std::to_string(stored.size()) + " bytes"));
    EXPECT_FALSE(log.Contains(json));

    std::optional<SampleUserData> loaded = Prefs().Load<SampleUserData>(type);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, player);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ PreferenceManager::Load ] = SampleUserData, " + std::to_string(json.size()) + " bytes"));
    EXPECT_FALSE(log.Contains(json));
    EXPECT_EQ(Prefs().Load("SampleUserData", type), json);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Wrappings, PreferenceWrappingTest, testing::Values(kTYPE::None, kTYPE::Base64, kTYPE::MD5),
    [](const auto& info) { return std::string(engine::EnumName(info.param)); });

// An absent key and an empty value are treated alike. The "{}" result is the same under Base64,
// where those two characters would not be valid input, so it cannot have passed through the
// decoder.
TEST_F(PreferenceManagerTest, LoadOfAnAbsentOrEmptyKeyGivesAnEmptyObjectWhateverTheWrapping)
{
    ASSERT_TRUE(m_Store->SetString("Empty", ""));
    for (kTYPE type : { kTYPE::None, kTYPE::Base64, kTYPE::MD5 }) {
        EXPECT_EQ(Prefs().Load("NeverWritten", type), "{}");
        EXPECT_EQ(Prefs().Load("Empty", type), "{}");
    }
    EXPECT_FALSE(m_Store->HasKey("NeverWritten"));
}

TEST_F(PreferenceManagerTest, RawSaveWrapsAndLoadUnwraps)
{
    ASSERT_TRUE(Prefs().Save(kSampleKey::IsAppReview, R"({"A":1})", kTYPE::Base64));
    // Seven bytes of JSON make two full groups and one byte over, hence 12 characters ending in
    // two padding signs.
    EXPECT_EQ(m_Store->GetString("IsAppReview"), "eyJBIjoxfQ==");
    EXPECT_EQ(Prefs().Load(kSampleKey::IsAppReview, kTYPE::Base64), R"({"A":1})");
}

TEST_F(PreferenceManagerTest, StringAndIntKeysByTextOrEnumerationMember)
{
    EXPECT_EQ(Prefs().LoadString(kSampleKey::Quillory_Localization, ""), "");
    EXPECT_EQ(Prefs().LoadInt(kSampleKey::IsAppReview, 0), 0);
    EXPECT_FALSE(Prefs().HasKey(kSampleKey::NgsekTzx235TazWbt));

    EXPECT_TRUE(Prefs().SaveString(kSampleKey::Quillory_Localization, "Korean"));
    EXPECT_TRUE(Prefs().SaveInt(kSampleKey::IsAppReview, 1));
    // Saving an empty string still creates the key, which HasKey confirms below. An empty value
    // and an absent one therefore differ for HasKey, though Load by text treats them the same.
    EXPECT_TRUE(Prefs().SaveString("NgsekTzx235TazWbt", ""));

    // An enumeration key is the member's name: both spellings reach the same value.
    EXPECT_EQ(Prefs().LoadString("Quillory_Localization", "x"), "Korean");
    EXPECT_EQ(m_Store->GetInt("IsAppReview"), 1);
    EXPECT_EQ(Prefs().LoadInt(kSampleKey::IsAppReview, 0), 1);
    EXPECT_TRUE(Prefs().HasKey(kSampleKey::NgsekTzx235TazWbt));
    EXPECT_EQ(Prefs().LoadInt("Quillory_Localization", 7), 7) << "a string read as an int gives the default";
}

TEST_F(PreferenceManagerTest, AKeyWithoutANameIsRefused)
{
    LogCapture log;
    // 42 matches no member, so there is no name to use as a key. Saves return false and loads fall
    // back to the caller's default.
    EXPECT_FALSE(Prefs().SaveInt(kSampleKey(42), 1));
    EXPECT_FALSE(Prefs().SaveString("", "x"));
    EXPECT_EQ(Prefs().LoadInt(kSampleKey(42), 5), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PreferenceManager::SaveInt - a key without a name"));
}

TEST_F(PreferenceManagerTest, WithoutAStoreNothingPretendsToSucceed)
{
    Prefs().SetStore(nullptr);
    // The default store is cleared along with the one handed to the manager, so neither can serve
    // the calls below.
    engine::PreferenceStore::SetDefault(nullptr);
    LogCapture log;
    EXPECT_FALSE(Prefs().Save(MakePlayer(), kTYPE::None));
    // With no store the result is empty, unlike a missing key in an open store, which gives a
    // default record.
    EXPECT_FALSE(Prefs().Load<SampleUserData>(kTYPE::None));
    EXPECT_EQ(Prefs().LoadString("Quillory_Localization", "d"), "d");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no preference store is open for SampleUserData"));
}

// Another connection holding the write lock makes the store refuse the save (after its busy timeout).
TEST_F(PreferenceManagerTest, ASaveTheStoreRefusesIsReportedAndKeepsTheRecordBefore)
{
    const SampleUserData before = MakePlayer();
    ASSERT_TRUE(Prefs().Save(before, kTYPE::None));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The exclusive transaction starts after the first save, so that save succeeds and the next
    // one meets the lock.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    SampleUserData after = before;
    after.GEM = 0;
    {
        LogCapture log;
        EXPECT_FALSE(Prefs().Save(after, kTYPE::None));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "PreferenceManager::Save - the store refused SampleUserData"));
        // The Info line belongs to successful saves; a refused one must not leave it in the log.
        EXPECT_FALSE(log.Contains(LogLevel::Info, "[ PreferenceManager::Save ]"));
    }
    // The lock is released before the final load, so that the load reads the earlier record
    // without contention.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Prefs().Load<SampleUserData>(kTYPE::None), before);
}

// One stored text that Load must refuse. Why is the start of the reason, as it follows the key
// name in the error message.
struct UnreadableCase {
    const char* Name;
    std::string Stored;
    kTYPE Type;
    const char* Why;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.Name; }

class PreferenceUnreadableTest : public PreferenceFixture, public testing::WithParamInterface<UnreadableCase> { };

// The key the error message says the text was copied to.
std::string AsideKeyOf(const LogCapture& log)
{
    // The key is taken from the end of the message and ends at the first white space, so changing
    // the message's wording breaks the tests that use it. The first matching error wins, and an
    // empty string means that none matched.
    static const std::regex kKept("kept under (\\S+)$");
    for (auto& entry : log.Entries()) {
        std::smatch m;
        if (entry.Level == LogLevel::Error && std::regex_search(entry.Message, m, kKept))
            return m[1];
    }
    return {};
}

// Follows one unreadable text through its whole life: the load fails, a copy goes under a new key,
// a second load reuses that copy, and a fresh save replaces the original without touching the
// copy.
TEST_P(PreferenceUnreadableTest, IsKeptAsideAndReportedInsteadOfGivingDefaults)
{
    const UnreadableCase& c = GetParam();
    ASSERT_TRUE(m_Store->SetString("SampleUserData", c.Stored));
    const int64_t pinned = 1'718'000'000'000;
    // The pinned time gives a known lower bound for the number that ends the new key.
    engine::Clock::Pin(pinned);

    LogCapture log;
    EXPECT_FALSE(Prefs().Load<SampleUserData>(c.Type));
    engine::Clock::Unpin();
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("PreferenceManager::Load - SampleUserData ") + c.Why));

    const std::string aside = AsideKeyOf(log);
    ASSERT_TRUE(std::regex_match(aside, std::regex("SampleUserData\\.unreadable\\.[0-9]+"))) << aside;
    // The check allows a number above the pinned time, so it fixes a lower bound and not an exact
    // key.
    EXPECT_GE(std::stoll(aside.substr(aside.rfind('.') + 1)), pinned);
    EXPECT_EQ(m_Store->GetString(aside), c.Stored);
    EXPECT_EQ(m_Store->GetString("SampleUserData"), c.Stored) << "nothing is overwritten by the load";

    // Asked again, the same text is not copied a second time, and the load still fails.
    log.Clear();
    // The clock is no longer pinned here, yet the same key is reported. An existing copy is
    // therefore recognised without relying on the time.
    EXPECT_FALSE(Prefs().Load<SampleUserData>(c.Type));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "its text is already kept under " + aside));

    // The caller may now save a fresh record: the unreadable text survives under its own key.
    ASSERT_TRUE(Prefs().Save(SampleUserData {}, c.Type));
    EXPECT_EQ(m_Store->GetString(aside), c.Stored);
    EXPECT_TRUE(Prefs().Load<SampleUserData>(c.Type));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceUnreadableTest,
    testing::Values(UnreadableCase { "TruncatedJson", R"({"NICKNAME":"a","GEM":)", kTYPE::None, "is not JSON" },
        UnreadableCase { "NotAnObject", "[1,2,3]", kTYPE::None, "does not fit the record" },
        UnreadableCase { "WrongMemberType", R"({"GEM":"many"})", kTYPE::None, "does not fit the record (GEM" },
        UnreadableCase { "NumberBeyondADouble", R"({"GEM":1e999})", kTYPE::None, "is not JSON" },
        UnreadableCase { "NumberBeyondItsField", R"({"GEM":3e9})", kTYPE::None, "does not fit the record (GEM" },
        UnreadableCase { "NestedWrongType", R"({"ITEMS":[{"QTY":1.5}]})", kTYPE::MD5, "does not fit the record" },
        UnreadableCase { "PlainJsonAskedAsBase64", R"({"GEM":1})", kTYPE::Base64, "is not Base64" },
        UnreadableCase { "Base64WithStrayBits", "eyJHRU0iOjF9Zh==", kTYPE::Base64, "is not Base64" },
        UnreadableCase { "Base64OfNonJson", "bm90IGpzb24=", kTYPE::Base64, "is not JSON" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PreferenceManagerTest, RawLoadOfBadBase64IsKeptAsideToo)
{
    ASSERT_TRUE(m_Store->SetString("Quillory_Localization", "Korean"));
    LogCapture log;
    // "Korean" has six characters, which is not a multiple of four, so it fails as Base64. Raw
    // loads keep the text aside just as record loads do.
    EXPECT_FALSE(Prefs().Load("Quillory_Localization", kTYPE::Base64));
    EXPECT_EQ(m_Store->GetString(AsideKeyOf(log)), "Korean");
}

}
