// The shipped game tables and text tables, read by the game's own readers: both holders load every
// table without an error, every code a row names exists (items, characters, episodes, pictures of the
// story bible's catalogue, texts), and every text a table or a screen asks for is there in all nine
// languages, in each language's own script.
#include "../data/DataFixture.h"
#include "../text/StringLocal.h"
#include "data/Constants.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "data/TableReader.h"
#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "text/TextManager.h"
#include <gtest/gtest.h>
#include <regex>
#include <set>

using engine::LogCapture;
using engine::LogLevel;
using game::kTABLE;

namespace {

const std::filesystem::path kRoot = QUILLORY_SOURCE_DIR;
const std::filesystem::path kBundleScripts = kRoot / "assets/bundles/scripts/Scripts";
const std::filesystem::path kServerTables = kRoot / "assets/resources/ServerData/Server";

const char* const kLanguages[] = { "Korean", "English", "German", "French", "Spanish", "Portuguese", "Indonesian", "Thai", "Chinese" };
const char* const kColumns[] = { "KOREAN", "ENGLISH", "GERMAN", "FRENCH", "SPANISH", "PORTUGUESE", "INDONESIAN", "THAI", "CHINESE" };

/// The bundle texts that the screens ask for by a fixed code (buttons, toasts, popups, labels, the
/// reminders, the language names and the diary profiles of the characters 2 to 5).
const int32_t kScreenBundleTexts[] = { 999, 1000, 1002, 1028, 1042, 1043, 1045, 1046, 1047, 1048, 1080, 1083, 1089, 1091, 1092,
    1093, 1204, 1206, 1210, 1211, 1212, 1214, 1500, 1502, 1503, 1504, 1511, 1512, 1515, 1516, 1517, 1518, 1520, 1624, 1700,
    1701, 1702, 5001, 5002, 5007, 5008, 5009, 5013, 5014, 5016, 5020, 7014, 7015, 7016, 7017, 7018, 7019, 7500, 7501, 7502,
    7503, 7504, 7505, 7507, 7508, 7521, 7522, 7523, 7526, 7527, 7528, 8621, 8622, 8623, 8624, 8631, 8632, 8633, 8634, 8641,
    8642, 8643, 8644, 8651, 8652, 8653, 8654, 10053, 10054, 10059, 10062, 10071, 10072, 10075, 10077, 10078, 10079, 10081,
    10082, 10083, 999999 };
/// The local texts of the start-up screens, and the characters' names, which the dialogue reads from
/// the local table when the story plays from the resource folder.
const int32_t kLocalTexts[] = { 2, 3, 4, 5, 6, 999, 1000, 1035, 10003, 10018, 10025, 10026, 10027, 10032, 10039, 10040, 10041,
    10042, 10043, 10044, 10045, 10080, 10081, 10082, 10083 };

/// The file of a table in a folder; none when it is missing.
std::optional<std::string> TableFile(const std::filesystem::path& folder, kTABLE table)
{
    return engine::ReadWholeFile(folder / (std::string(engine::EnumName(table)) + ".json"));
}

game::TableTextSource BundleTables()
{
    return [](kTABLE table) { return TableFile(kBundleScripts, table); };
}

/// The backticked names of the story bible's catalogue paragraph that begins with `heading`.
std::set<std::string> CatalogueNames(std::string_view heading)
{
    const std::string bible = engine::ReadWholeFile(kRoot / "assets/bundles/STORY_BIBLE.md").value_or("");
    const size_t start = bible.find(heading);
    const size_t end = bible.find("\n\n", start);
    std::set<std::string> names;
    if (start == std::string::npos)
        return names;
    const std::string paragraph = bible.substr(start, end - start);
    static const std::regex kName("`([a-z0-9_]+)`");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), kName); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

/// What a text may share with other languages: names are spelt alike in the Latin-script columns;
/// a language's own name and the support address are the same text in every column.
enum class kSPELLING { Text, Name, Universal };

/// One text in nine columns, as a native reader expects it: present and not empty in every column,
/// not the English text copied into another, the same "{n}" markers as the English one, and the
/// Korean, Thai and Chinese columns in Hangul, Thai script and Han characters.
void ExpectNineLanguages(const std::string& where, const std::map<std::string, std::string>& columns, kSPELLING spelling)
{
    auto english = columns.find("ENGLISH");
    ASSERT_TRUE(english != columns.end() && !english->second.empty()) << where << ": no English text";
    for (const char* column : kColumns) {
        auto it = columns.find(column);
        ASSERT_TRUE(it != columns.end() && !it->second.empty()) << where << ": no " << column << " text";
        if (spelling == kSPELLING::Text && std::string_view(column) != "ENGLISH") {
            EXPECT_NE(it->second, english->second) << where << ": the English text copied into " << column;
        }
        EXPECT_EQ(Placeholders(it->second), Placeholders(english->second)) << where << ": " << column << " markers";
    }
    if (spelling == kSPELLING::Universal)
        return;
    EXPECT_TRUE(HasCharacterIn(columns.at("KOREAN"), 0xAC00, 0xD7A3)) << where << ": Korean without Hangul";
    EXPECT_TRUE(HasCharacterIn(columns.at("THAI"), 0x0E00, 0x0E7F)) << where << ": Thai without Thai script";
    EXPECT_TRUE(HasCharacterIn(columns.at("CHINESE"), 0x4E00, 0x9FFF)) << where << ": Chinese without Han characters";
}

/// The shipped tables in both holders, on the fixture's pinned clock and fresh scene.
class ShippedTablesTest : public datatest::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        LogCapture log;
        Screens().LoadDefaultBundles(BundleTables());
        Rules().LoadServerTables();
        m_LoadErrors = log.Count(LogLevel::Error);
        for (const auto& entry : log.Entries())
            if (entry.Level == LogLevel::Error)
                m_FirstError = m_FirstError.empty() ? entry.Message : m_FirstError;
    }
    static game::TableManager& Screens() { return *game::TableManager::Instance(); }
    static game::ServerTableManager& Rules() { return *game::ServerTableManager::Instance(); }
    /// The episode rows: the bundle's when it ships them, else the built-in copy.
    static const std::vector<game::DirectionData>& Episodes()
    {
        return Screens().GetDirectionData().empty() ? Rules().Tables().Directions : Screens().GetDirectionData();
    }

    int m_LoadErrors { 0 };
    std::string m_FirstError;
};

TEST_F(ShippedTablesTest, BothHoldersLoadEveryTableAndTheCopiesAgree)
{
    EXPECT_EQ(m_LoadErrors, 0) << "first error: " << m_FirstError;
    for (kTABLE table : game::TableManager::kTABLES)
        if (table != kTABLE::DIRECTION_SEQ) {
            EXPECT_TRUE(TableFile(kBundleScripts, table)) << "the Scripts bundle lacks " << engine::EnumName(table);
        }
    // The attendance screen reads its rows from the bundle, the attendance rule from the built-in copy.
    LogCapture log;
    EXPECT_FALSE(game::TableReader::Read<game::AttendanceData>("ATTENDANCE", TableFile(kBundleScripts, kTABLE::ATTENDANCE)).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The rules and the screens must agree on every table both read, or a screen promises what a
    // rule then refuses (a price, a reward, a gift's favour).
    for (kTABLE table : game::ServerTableManager::kTABLES) {
        auto bundle = TableFile(kBundleScripts, table);
        auto server = TableFile(kServerTables, table);
        ASSERT_TRUE(server) << "no built-in " << engine::EnumName(table);
        if (bundle) {
            EXPECT_TRUE(engine::ParseJson(*bundle) == engine::ParseJson(*server)) << engine::EnumName(table) << " differs between the copies";
        }
    }
    for (int32_t key : { game::Constants::kVALUE_DAILY_SHOP_AD_REWARD, game::Constants::kVALUE_DAILY_SHOP_AD_DELAY,
             game::Constants::kVALUE_UNLOCK_ROOM, game::Constants::kVALUE_MISSION_NEED_TIME,
             game::Constants::kVALUE_MISSION_CHANGE_PRICE, game::Constants::kVALUE_MISSION_CHANGE_AD_COOLDOWN,
             game::Constants::kVALUE_MISSION_REDUCTION_AD_TIME, game::Constants::kVALUE_MISSION_REDUCTION_AD_COOLDOWN,
             game::Constants::kVALUE_MISSION_REDUCTION_PRICE, game::Constants::kVALUE_MISSION_REDUCTION_TIME,
             game::Constants::kVALUE_START_AD_IS_EPISODE_INDEX, game::Constants::kVALUE_MAIN_EPISODE_REWARD,
             game::Constants::kVALUE_MAIN_EPISODE_REWARD_AD, game::Constants::kVALUE_FAVOR_SMALL,
             game::Constants::kVALUE_FAVOR_MIDDLE, 30032, 30033 }) {
        EXPECT_NE(Screens().Tables().FindValue(key), nullptr) << "VALUE " << key;
        EXPECT_GT(Rules().GetValue(key), 0) << "VALUE " << key;
    }
    EXPECT_LT(Screens().GetValue(game::Constants::kVALUE_FAVOR_SMALL), Screens().GetValue(game::Constants::kVALUE_FAVOR_MIDDLE));
    // The room and gallery open after an episode that exists.
    auto unlock = Screens().GetValue(game::Constants::kVALUE_UNLOCK_ROOM);
    EXPECT_TRUE(std::ranges::any_of(Episodes(), [&](const auto& row) { return row.INDEX == unlock; })) << unlock;
}

TEST_F(ShippedTablesTest, EveryCharacterHasItsRowsAndEveryGiftItsCharacter)
{
    std::vector<int32_t> characters;
    for (const auto* row : Screens().GetCharacterDatas())
        characters.push_back(row->INDEX);
    EXPECT_EQ(characters, (std::vector<int32_t> { 2, 3, 4, 5, 6 }));
    LogCapture log;
    for (int32_t code : characters) {
        // The diary makes a tab per character and asks for its illustrations, the lobby for its lines.
        EXPECT_FALSE(Screens().GetGalleryData(code).empty()) << code;
        EXPECT_FALSE(Screens().GetLobbyScriptDatas(code).empty()) << code;
        EXPECT_GT(Screens().GetMaxFavor(code), 0) << code;
        EXPECT_FALSE(Screens().GetCharacterData(code)->MAP_SCRIPT.empty()) << code;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    std::set<int32_t> suited;
    for (const auto* gift : Rules().GetItemDatas(game::ItemData::kTYPE::Gift)) {
        EXPECT_GT(gift->FAVOR, 0) << gift->ITEM_CODE;
        suited.insert(gift->CHAR_CODE);
    }
    EXPECT_EQ(suited, (std::set<int32_t> { 1, 2, 3, 4, 5 })) << "one gift for anyone, one for each love interest";
    for (int32_t code : { 200, 201, 202, 210, 211, 212, 213, 214 })
        EXPECT_NE(Rules().GetItemData(code), nullptr) << code;
    // The grinder plays Jiho's gift episode.
    auto gift = std::ranges::find_if(Episodes(), [](const auto& row) {
        return row.TYPE == game::DirectionData::kTYPE::Gift && row.PAY.NEED_INDEX == 211;
    });
    ASSERT_NE(gift, Episodes().end());
    EXPECT_EQ(gift->DIRECTION_FILE, "EP_GIFT_JIHO");
    EXPECT_EQ(Rules().GetItemData(211)->CHAR_CODE, 2);
}

TEST_F(ShippedTablesTest, RowsNameOnlyPicturesAndEpisodesThatExist)
{
    const auto backgrounds = CatalogueNames("Backgrounds, `Textures/BG/<name>`");
    const auto illustrations = CatalogueNames("Illustrations, `Textures/Illust/<name>`");
    ASSERT_TRUE(backgrounds.contains("cafe_day") && illustrations.contains("cg_arrival")) << "the bible's catalogue moved";
    for (const auto& mission : Screens().GetMissionDatas()) {
        EXPECT_TRUE(backgrounds.contains(mission.IMAGE_NAME)) << "mission " << mission.INDEX << ": " << mission.IMAGE_NAME;
        EXPECT_FALSE(mission.REWARD.empty()) << mission.INDEX;
    }
    for (const auto& row : Screens().Tables().Gallery) {
        EXPECT_TRUE(illustrations.contains(row.REPLAY.IMAGE_NAME)) << row.ITEM_CODE << ": " << row.REPLAY.IMAGE_NAME;
        EXPECT_EQ(Screens().GetItemType(row.ITEM_CODE), game::ItemData::kTYPE::Illust) << row.ITEM_CODE;
        EXPECT_TRUE(std::ranges::any_of(Episodes(), [&](const auto& e) { return e.INDEX == row.REPLAY.DIRECTION_INDEX; }))
            << row.ITEM_CODE << " replays the missing episode " << row.REPLAY.DIRECTION_INDEX;
    }
    // Every illustration of the catalogue is in some diary.
    std::set<std::string> shown;
    for (const auto& row : Screens().Tables().Gallery)
        shown.insert(row.REPLAY.IMAGE_NAME);
    for (const auto& name : illustrations)
        if (name.starts_with("cg_")) {
            EXPECT_TRUE(shown.contains(name)) << name << " is in no diary";
        }
    // Lobby lines show the catalogue's bodies 1-2 and faces 1-5; attendance dresses only the codes
    // 1, 2 and 4 in a body that exists (body 1; every other code gets body 0).
    for (const auto& line : Screens().Tables().LobbyScripts) {
        EXPECT_TRUE(line.CHARACTER.BODY >= 1 && line.CHARACTER.BODY <= 2) << "lobby line " << line.INDEX;
        EXPECT_TRUE(line.CHARACTER.FACE >= 1 && line.CHARACTER.FACE <= 5) << "lobby line " << line.INDEX;
        EXPECT_EQ(line.SCRIPT.NAME_CODE, line.CHARACTER.CODE) << "lobby line " << line.INDEX;
    }
    for (const auto& day : Rules().Tables().Attendances) {
        EXPECT_TRUE(day.CHARACTER_CODE == 2 || day.CHARACTER_CODE == 4) << "attendance " << day.INDEX;
        EXPECT_FALSE(day.REWARD.empty()) << "attendance " << day.INDEX;
    }
    // The date selector previews a special episode's first reward from the gallery of the character
    // its Character condition names.
    for (const auto& special : Episodes()) {
        auto reward = std::ranges::find_if(special.REWARD, [](const auto& r) { return r.ITEM_CODE != 0; });
        auto who = std::ranges::find_if(special.IF, [](const auto& c) { return c.NEED_TYPE == game::IfData::kTYPE::Character; });
        if (special.TYPE == game::DirectionData::kTYPE::Special && reward != special.REWARD.end() && who != special.IF.end()) {
            EXPECT_NE(Screens().GetGalleryData(who->NEED_INDEX, reward->ITEM_CODE), nullptr) << special.INDEX;
        }
    }
}

/// The text codes that the rows of both holders name.
std::set<int32_t> TableTextCodes(const game::GameTables& screens, const game::GameTables& rules)
{
    std::set<int32_t> codes;
    for (const auto& row : screens.Characters) {
        if (row.INDEX != 1)
            codes.insert(row.INDEX);
        for (const auto& line : row.MAP_SCRIPT) {
            codes.insert(line.BASIC);
            if (line.GIFT != 0)
                codes.insert(line.GIFT);
        }
    }
    for (const auto& row : screens.Items) {
        codes.insert(row.ITEM_CODE);
        codes.insert(row.ITEM_DESC);
    }
    for (const auto& row : screens.Missions)
        codes.insert(row.INDEX);
    for (const auto& row : screens.Shops)
        codes.insert(row.INDEX);
    for (const auto& row : screens.Tutorials)
        codes.insert(row.STRING_INDEX);
    for (const auto& row : screens.CurrencySales)
        codes.insert({ row.POPUP_SCRIPT.TITLE, row.POPUP_SCRIPT.SUB, row.BUTTON_TEXT });
    for (const auto& row : screens.Gallery)
        codes.insert({ row.REPLAY.TITLE_INDEX, row.REPLAY.EXPLANATION_INDEX });
    for (const auto& row : rules.Attendances)
        codes.insert(row.STRING_INDEX);
    for (const auto& row : screens.Directions)
        codes.insert(row.INDEX);
    return codes;
}

TEST_F(ShippedTablesTest, EveryTextIsThereInEveryLanguage)
{
    auto server = engine::ReadWholeFile(kBundleScripts / "STRING_SERVER.json");
    ASSERT_TRUE(server);
    std::set<int32_t> bundleCodes = TableTextCodes(Screens().Tables(), Rules().Tables());
    bundleCodes.insert(std::begin(kScreenBundleTexts), std::end(kScreenBundleTexts));

    // Through the game's own text tables, in every language of the run.
    const engine::AppOptions saved = engine::AppOptions::Current();
    for (const char* language : kLanguages) {
        auto options = saved;
        options.Language = language;
        engine::AppOptions::SetCurrent(options);
        LogCapture log;
        ASSERT_TRUE(game::TextManager::Instance().LoadLocalTextFile("Scripts/STRING_LOCAL", true)) << language;
        ASSERT_TRUE(game::TextManager::Instance().LoadBundleTextFile(*server)) << language;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << language;
        for (int32_t code : bundleCodes)
            EXPECT_FALSE(game::TextManager::Instance().GetBundleText(code).empty()) << language << ": no bundle text " << code;
        for (int32_t code : kLocalTexts)
            EXPECT_FALSE(game::TextManager::Instance().GetLocalText(code).empty()) << language << ": no local text " << code;
        EXPECT_EQ(game::TextManager::Instance().GetLocalText(2), game::TextManager::Instance().GetBundleText(2)) << language;
    }
    engine::AppOptions::SetCurrent(saved);
    game::TextManager::DisposeObject();

    // Every row of both files, column by column.
    // The characters' names (2-6) and the name given for a refused player name (10733).
    auto isName = [](int32_t code) { return (code >= 2 && code <= 6) || code == 10733; };
    auto local = ReadStringLocal();
    auto bundle = ReadTextTable("assets/bundles/scripts/Scripts/STRING_SERVER.json");
    ASSERT_TRUE(local && bundle) << "a text table is not an array of unique {INDEX, SCRIPT} rows";
    for (const auto& [code, columns] : *local)
        ExpectNineLanguages("STRING_LOCAL " + std::to_string(code), columns, isName(code) ? kSPELLING::Name : kSPELLING::Text);
    for (const auto& [code, columns] : *bundle) {
        // The language names (10071-10083) and the support address (7501) read the same everywhere.
        const bool universal = (code >= 10071 && code <= 10083) || code == 7501;
        ExpectNineLanguages("STRING_SERVER " + std::to_string(code), columns,
            universal ? kSPELLING::Universal : (isName(code) ? kSPELLING::Name : kSPELLING::Text));
    }
    for (const auto& line : Screens().Tables().LobbyScripts) {
        const auto& s = line.SCRIPT;
        ExpectNineLanguages("LOBBY_SCRIPT " + std::to_string(line.INDEX),
            { { "KOREAN", s.KOREAN }, { "ENGLISH", s.ENGLISH }, { "GERMAN", s.GERMAN }, { "FRENCH", s.FRENCH },
                { "SPANISH", s.SPANISH }, { "PORTUGUESE", s.PORTUGUESE }, { "INDONESIAN", s.INDONESIAN }, { "THAI", s.THAI },
                { "CHINESE", s.CHINESE } },
            kSPELLING::Text);
    }
}

}
