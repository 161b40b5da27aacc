// Broken table files: each fault is logged with the table, the row and the member, and the lookups
// answer for what was left out as for a missing row.
#include "DataFixture.h"
#include "data/ServerTableManager.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using game::kTABLE;

namespace {

using BadTablesTest = datatest::DataTest;

// Each case swaps the text of one table and leaves the others as fixtures, so exactly one fault is
// under test. Error names the message to look for, and the two function pointers ask the loaded
// manager whether the broken row and its neighbour can still be found.
struct BadCase {
    const char* Name;
    kTABLE Table;
    // nullopt stands for a missing file, whereas a string of any length is handed to the loader as
    // the file's content.
    std::optional<std::string> Text;
    /// The error that must be logged ("" = none).
    std::string Error;
    /// Whether the lookup of the broken row, and of a sound row of the same table, still finds it.
    bool (*BrokenFound)(const game::TableManager&);
    // Null where the case has no sound row to look for, as when the whole file is unreadable. The
    // test checks the pointer before calling it.
    bool (*SoundFound)(const game::TableManager&);
};

// GetValue returns a number and not a pointer, so "found" here means non-zero. A case can use this
// only if its broken row would have given a non-zero value, such as the 200 in NotAnArray.
bool Value30000(const game::TableManager& t) { return t.GetValue(30000) != 0; }
bool Value30001(const game::TableManager& t) { return t.GetValue(30001) != 0; }
bool Item201(const game::TableManager& t) { return t.GetItemData(201) != nullptr; }
bool Item200(const game::TableManager& t) { return t.GetItemData(200) != nullptr; }
bool Mission2(const game::TableManager& t) { return t.GetMissionData(2) != nullptr; }
bool Mission1(const game::TableManager& t) { return t.GetMissionData(1) != nullptr; }
// Counts rows instead of looking one up: the case supplies two, so a size of 2 means that the row
// with character 9 was kept, and 1 that it was left out.
bool Gallery9(const game::TableManager& t) { return t.Tables().Gallery.size() == 2; }
bool Gallery2(const game::TableManager& t) { return t.GetGalleryData(2, 1001) != nullptr; }
bool Gift215(const game::TableManager& t) { return t.GetItemData(215) != nullptr; }
bool Shop30(const game::TableManager& t) { return t.GetShopData(30) != nullptr; }
bool Shop1(const game::TableManager& t) { return t.GetShopData(1) != nullptr; }
// The sale row is the only one in its case, so any entry in the list means that it was kept.
bool SaleEvent(const game::TableManager& t) { return !t.GetCurrencySaleData().empty(); }
bool Direction1002(const game::TableManager& t)
{
    const auto& rows = t.GetDirectionData();
    return std::any_of(rows.begin(), rows.end(), [](const game::DirectionData& row) { return row.INDEX == 1002; });
}
// The emptiness test must come first, since taking element 0 of an empty list is undefined. The
// check also pins that row 1001 still leads the list after its neighbour 1002 is dropped.
bool Prologue(const game::TableManager& t) { return !t.GetDirectionData().empty() && t.GetDirectionData()[0].INDEX == 1001; }
// The argument is a character code and not the row's INDEX: the broken line has INDEX 1 and
// character code 9.
bool LobbyLine9(const game::TableManager& t) { return !t.GetLobbyScriptDatas(9).empty(); }
bool LobbyLine2(const game::TableManager& t) { return !t.GetLobbyScriptDatas(2).empty(); }

const BadCase kCases[] = {
    { "NotAnArray", kTABLE::VALUE, R"({"INDEX":30000,"VALUE":200})", "TableReader::Read - VALUE: the file is not a JSON array of rows",
        Value30000, nullptr },
    { "NotJson", kTABLE::VALUE, R"([{"INDEX":30000,)", "TableReader::Read - VALUE: line 1", Value30000, nullptr },
    { "NumberBeyondADouble", kTABLE::VALUE, R"([{"INDEX":30000,"VALUE":1e999}])", "TableReader::Read - VALUE: line 1, column 29: number overflow",
        Value30000, nullptr },
    { "NumberBeyondItsField", kTABLE::VALUE, R"([{"INDEX":30001,"VALUE":5},{"INDEX":30000,"VALUE":3e9}])",
        "TableReader::Read - VALUE: row 1: VALUE: integer out of range", Value30000, Value30001 },
    { "WrongMemberType", kTABLE::ITEM, R"([{"ITEM_CODE":200},{"ITEM_CODE":"201","ITEM_TYPE":1}])",
        "TableReader::Read - ITEM: row 1: ITEM_CODE: expected an integer", Item201, Item200 },
    { "WrongNestedMemberType", kTABLE::MISSION, R"([{"INDEX":1},{"INDEX":2,"REWARD":[{"ITEM_CODE":200,"QTY":"ten"}]}])",
        "TableReader::Read - MISSION: row 1: REWARD[0].QTY: expected an integer", Mission2, Mission1 },
    { "RowThatIsNoObject", kTABLE::VALUE, R"([7,{"INDEX":30001,"VALUE":5}])", "TableReader::Read - VALUE: row 0: expected an object",
        Value30000, Value30001 },
    { "MissingCharacter", kTABLE::GALLERY, R"([{"ITEM_CODE":1001,"CHARACTER":2},{"ITEM_CODE":1002,"CHARACTER":9}])",
        "GameTables::Load - GALLERY: row 1: CHARACTER: no CHARACTER row has the code 9", Gallery9, Gallery2 },
    { "MissingGiftCharacter", kTABLE::ITEM, R"([{"ITEM_CODE":200},{"ITEM_CODE":215,"ITEM_TYPE":2,"CHAR_CODE":8}])",
        "GameTables::Load - ITEM: row 1: CHAR_CODE: no CHARACTER row has the code 8", Gift215, Item200 },
    { "MissingRewardItem", kTABLE::SHOP, R"([{"INDEX":1},{"INDEX":30,"REWARD":[{"ITEM_CODE":777,"QTY":1}]}])",
        "GameTables::Load - SHOP: row 1: REWARD.ITEM_CODE: no ITEM row has the code 777", Shop30, Shop1 },
    { "MissingSaleRow", kTABLE::CURRENCYSALE, R"([{"ACTION":{"TYPE":2},"SHOP":[{"INDEX":10,"SALE_INDEX":55}]}])",
        "GameTables::Load - CURRENCYSALE: row 0: SHOP.SALE_INDEX: no SHOP row has the code 55", SaleEvent, nullptr },
    { "MissingPriceItem", kTABLE::DIRECTION_SEQ,
        R"([{"INDEX":1001},{"INDEX":1002,"PAY":{"NEED_INDEX":333,"NEED_QTY":1}},{"INDEX":1003}])",
        "GameTables::Load - DIRECTION_SEQ: row 1: PAY.NEED_INDEX: no ITEM row has the code 333", Direction1002, Prologue },
    { "MissingLobbyCharacter", kTABLE::LOBBY_SCRIPT, R"([{"INDEX":1,"CHARACTER":{"CODE":9}},{"INDEX":2,"CHARACTER":{"CODE":2}}])",
        "GameTables::Load - LOBBY_SCRIPT: row 0: CHARACTER.CODE: no CHARACTER row has the code 9", LobbyLine9, LobbyLine2 },
    { "MissingFile", kTABLE::VALUE, std::nullopt, "", Value30000, nullptr },
    { "EmptyFile", kTABLE::VALUE, "", "", Value30000, nullptr },
};

// GoogleTest finds this function by argument type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

// DataTest already brings in testing::Test, so only the parameter interface is added.
// TestWithParam would inherit that base a second time.
class BadTableTest : public datatest::DataTest, public testing::WithParamInterface<BadCase> { };

TEST_P(BadTableTest, IsLoggedWithItsPlaceAndAnsweredAsAMissingRow)
{
    const BadCase& c = GetParam();
    // The capture has to exist before the tables are loaded, because the faults are reported
    // during loading.
    LogCapture log;
    game::TableManager& tables = *game::TableManager::Instance();
    tables.LoadDefaultBundles(datatest::FixtureTables({ { c.Table, c.Text } }));
    // A case without an expected message allows no error at all. The others only require that
    // their message is among those logged.
    if (c.Error.empty())
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    else
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error)) << "expected: " << c.Error;
    EXPECT_FALSE(c.BrokenFound(tables));
    if (c.SoundFound) {
        EXPECT_TRUE(c.SoundFound(tables));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, which binds every Name in kCases.
INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BadTablesTest, BuiltInRuleTablesAreCheckedTheSameWay)
{
    LogCapture log;
    game::ServerTableManager& server = *game::ServerTableManager::Instance();
    // Two tables are broken in one load, and both faults must be reported, so the first one may
    // not end the checking. ATTENDANCE has a dangling item code in its second row, SELECT a wrong
    // member type in its first.
    server.LoadServerTables(datatest::FixtureTables({ { kTABLE::ATTENDANCE,
        R"([{"INDEX":1,"CHARACTER_CODE":2},{"INDEX":2,"CHARACTER_CODE":2,"REWARD":[{"ITEM_CODE":404,"QTY":1}]}])" },
        { kTABLE::SELECT, R"([{"SELECT_INDEX":101,"PAY":{"NEED_INDEX":"gems"}},{"SELECT_INDEX":102}])" } }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ATTENDANCE: row 1: REWARD.ITEM_CODE: no ITEM row has the code 404"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SELECT: row 0: PAY.NEED_INDEX: expected an integer"));
    EXPECT_NE(server.GetAttendanceData(1), nullptr);
    EXPECT_EQ(server.GetAttendanceData(2), nullptr);
    EXPECT_EQ(server.GetSelectData(101), nullptr);
    EXPECT_NE(server.GetSelectData(102), nullptr);
}

}
