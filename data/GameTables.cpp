/*
 * Fills the game tables from text, drops rows whose codes point at nothing, and answers lookups by
 * linear search. Load reads the listed tables first and checks them only afterwards, because a
 * check looks into other tables. The checks run in order of dependency, so the loss of one row can
 * take the rows that name it along. LoadShop repeats reading and checking for the shop rows alone,
 * against the items then in memory. The lookups return pointers into the vectors, which must not
 * be kept across a reload of that table.
 */
#include "data/GameTables.h"
#include "data/GameCodes.h"
#include "data/TableReader.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace game {

namespace {

// `key` is a pointer to the member to compare, so one search serves tables with differently named
// keys. Of duplicate codes the earliest row wins.
template<class T, class Key> const T* FindFirst(const std::vector<T>& rows, Key key, int32_t value)
{
    auto it = std::find_if(rows.begin(), rows.end(), [&](const T& row) { return row.*key == value; });
    return it == rows.end() ? nullptr : &*it;
}

template<class T> std::vector<T> ReadIf(bool wanted, kTABLE table, const TableTextSource& source)
{
    // For an unwanted table `source` is not called at all; the empty vector returned is what
    // clears the old rows.
    return wanted ? TableReader::Read<T>(engine::EnumName(table), source(table)) : std::vector<T> {};
}

/// One row under check: every missing code is logged with the table, the row and the member, and
/// the row is then left out.
class RowCheck {
public:
    RowCheck(kTABLE table, size_t row) : m_Table(table), m_Row(row) { }

    /// Requires `code` to be a key of the target table; an empty target (a missing file, already
    /// an empty table) is not checked, nor a 0 when `zeroMeansNone`.
    template<class T, class Key> void Need(std::string_view member, const std::vector<T>& target, Key key, kTABLE targetTable,
        int32_t code, bool zeroMeansNone = true)
    {
        // With `zeroMeansNone` false a 0 is looked up like any other code, so it fails unless the
        // target has a row 0.
        if ((zeroMeansNone && code == 0) || target.empty() || FindFirst(target, key, code))
            return;
        engine::Log::Error("GameTables::Load - {}: row {}: {}: no {} row has the code {}; the row is left out",
            engine::EnumName(m_Table), m_Row, member, engine::EnumName(targetTable), code);
        // Nothing sets this back to true, so a later code that is found cannot rescue the row, and
        // the remaining members are still checked and logged.
        m_Ok = false;
    }
    bool Ok() const { return m_Ok; }

private:
    kTABLE m_Table;
    size_t m_Row;
    bool m_Ok { true };
};

/// Leaves out every row for which `check(row, rowCheck)` found a missing code.
template<class T, class Check> void KeepSound(std::vector<T>& rows, kTABLE table, Check check)
{
    size_t position = 0;
    std::erase_if(rows, [&](const T& row) {
        // The position advances for kept and dropped rows alike, so the logged number is the
        // zero-based place in the table as read: if row 2 is dropped, the next one is still
        // reported as row 3.
        RowCheck rowCheck(table, position++);
        check(row, rowCheck);
        return !rowCheck.Ok();
    });
}

}

void GameTables::Load(std::span<const kTABLE> tables, const TableTextSource& source)
{
    auto wanted = [&](kTABLE table) { return std::find(tables.begin(), tables.end(), table) != tables.end(); };
    Characters = ReadIf<CharacterData>(wanted(kTABLE::CHARACTER), kTABLE::CHARACTER, source);
    Missions = ReadIf<MissionData>(wanted(kTABLE::MISSION), kTABLE::MISSION, source);
    Values = ReadIf<ValueData>(wanted(kTABLE::VALUE), kTABLE::VALUE, source);
    Items = ReadIf<ItemData>(wanted(kTABLE::ITEM), kTABLE::ITEM, source);
    Shops = ReadIf<ShopData>(wanted(kTABLE::SHOP), kTABLE::SHOP, source);
    Tutorials = ReadIf<TutorialData>(wanted(kTABLE::TUTORIAL), kTABLE::TUTORIAL, source);
    CurrencySales = ReadIf<CurrencySaleData>(wanted(kTABLE::CURRENCYSALE), kTABLE::CURRENCYSALE, source);
    Directions = ReadIf<DirectionData>(wanted(kTABLE::DIRECTION_SEQ), kTABLE::DIRECTION_SEQ, source);
    LobbyScripts = ReadIf<LobbyScriptData>(wanted(kTABLE::LOBBY_SCRIPT), kTABLE::LOBBY_SCRIPT, source);
    Gallery = ReadIf<GalleryData>(wanted(kTABLE::GALLERY), kTABLE::GALLERY, source);
    Attendances = ReadIf<AttendanceData>(wanted(kTABLE::ATTENDANCE), kTABLE::ATTENDANCE, source);
    Selects = ReadIf<VNSelectData>(wanted(kTABLE::SELECT), kTABLE::SELECT, source);
    // Must follow all the reads: a check made earlier would find its target table still empty, or
    // holding the rows of the previous load.
    CheckReferences();
}

void GameTables::LoadShop(const TableTextSource& source)
{
    Shops = TableReader::Read<ShopData>(engine::EnumName(kTABLE::SHOP), source(kTABLE::SHOP));
    CheckShopReferences();
}

void GameTables::CheckShopReferences()
{
    // Checked against the rows as read, so that a row that names a left-out row is judged on the file.
    const std::vector<ShopData> shops = Shops;
    // The copy is also needed because erase_if moves kept rows forward while the check runs, so
    // `Shops` is no steady target. Example: if row 5 is dropped for an unknown item, a row with
    // IF_INDEX 5 stays, although FindShop(5) then returns null.
    KeepSound(Shops, kTABLE::SHOP, [&](const ShopData& row, RowCheck& check) {
        check.Need("PAYMENT.ITEM_CODE", Items, &ItemData::ITEM_CODE, kTABLE::ITEM, row.PAYMENT.ITEM_CODE);
        for (const auto& reward : row.REWARD)
            check.Need("REWARD.ITEM_CODE", Items, &ItemData::ITEM_CODE, kTABLE::ITEM, reward.ITEM_CODE, false);
        check.Need("IF_INDEX", shops, &ShopData::INDEX, kTABLE::SHOP, row.IF_INDEX);
    });
}

void GameTables::CheckReferences()
{
    auto needCharacter = [&](RowCheck& check, std::string_view member, int32_t code) {
        // The player's code stands for every character and needs no row of its own.
        if (code != int32_t(kCHARACTER::Player))
            check.Need(member, Characters, &CharacterData::INDEX, kTABLE::CHARACTER, code);
    };
    auto needItem = [&](RowCheck& check, std::string_view member, int32_t code, bool zeroMeansNone) {
        check.Need(member, Items, &ItemData::ITEM_CODE, kTABLE::ITEM, code, zeroMeansNone);
    };
    // Items come first because most of the later checks look into them. Example: if item 210 names
    // character 9 and the loaded character table has no 9, the item goes, and then a mission that
    // rewards 210 goes as well.
    KeepSound(Items, kTABLE::ITEM, [&](const ItemData& row, RowCheck& check) { needCharacter(check, "CHAR_CODE", row.CHAR_CODE); });
    KeepSound(Missions, kTABLE::MISSION, [&](const MissionData& row, RowCheck& check) {
        for (const auto& reward : row.REWARD)
            needItem(check, "REWARD.ITEM_CODE", reward.ITEM_CODE, false);
    });
    KeepSound(Attendances, kTABLE::ATTENDANCE, [&](const AttendanceData& row, RowCheck& check) {
        needCharacter(check, "CHARACTER_CODE", row.CHARACTER_CODE);
        for (const auto& reward : row.REWARD)
            needItem(check, "REWARD.ITEM_CODE", reward.ITEM_CODE, false);
    });
    // Has to run before the gallery check, which searches the episodes that are left here. A
    // PAY.NEED_INDEX of 0 means no price item, while a reward must always name an existing item.
    KeepSound(Directions, kTABLE::DIRECTION_SEQ, [&](const DirectionData& row, RowCheck& check) {
        needItem(check, "PAY.NEED_INDEX", row.PAY.NEED_INDEX, true);
        for (const auto& reward : row.REWARD)
            needItem(check, "REWARD.ITEM_CODE", reward.ITEM_CODE, false);
    });
    KeepSound(Gallery, kTABLE::GALLERY, [&](const GalleryData& row, RowCheck& check) {
        needItem(check, "ITEM_CODE", row.ITEM_CODE, false);
        needCharacter(check, "CHARACTER", row.CHARACTER);
        check.Need("REPLAY.DIRECTION_INDEX", Directions, &DirectionData::INDEX, kTABLE::DIRECTION_SEQ, row.REPLAY.DIRECTION_INDEX);
    });
    KeepSound(LobbyScripts, kTABLE::LOBBY_SCRIPT,
        [&](const LobbyScriptData& row, RowCheck& check) { needCharacter(check, "CHARACTER.CODE", row.CHARACTER.CODE); });
    KeepSound(Selects, kTABLE::SELECT,
        [&](const VNSelectData& row, RowCheck& check) { needItem(check, "PAY.NEED_INDEX", row.PAY.NEED_INDEX, true); });
    // Placed after the item check, whose surviving rows it searches, and before the sales, which
    // search the surviving shop rows.
    CheckShopReferences();
    KeepSound(CurrencySales, kTABLE::CURRENCYSALE, [&](const CurrencySaleData& row, RowCheck& check) {
        // Only sales with a SHOP action have their pairs checked; for other kinds the list is
        // ignored and the row stays.
        if (row.ACTION.TYPE != CurrencyActionData::kTYPE::SHOP)
            return;
        for (const auto& pair : row.SHOP) {
            // Both ends of a pair must exist, and 0 counts as missing. One bad pair drops the
            // whole sale, not just the pair.
            check.Need("SHOP.INDEX", Shops, &ShopData::INDEX, kTABLE::SHOP, pair.INDEX, false);
            check.Need("SHOP.SALE_INDEX", Shops, &ShopData::INDEX, kTABLE::SHOP, pair.SALE_INDEX, false);
        }
    });
}

const CharacterData* GameTables::FindCharacter(int32_t index) const { return FindFirst(Characters, &CharacterData::INDEX, index); }
const MissionData* GameTables::FindMission(int32_t index) const { return FindFirst(Missions, &MissionData::INDEX, index); }
const ValueData* GameTables::FindValue(int32_t index) const { return FindFirst(Values, &ValueData::INDEX, index); }
const ItemData* GameTables::FindItem(int32_t itemCode) const { return FindFirst(Items, &ItemData::ITEM_CODE, itemCode); }
const ShopData* GameTables::FindShop(int32_t index) const { return FindFirst(Shops, &ShopData::INDEX, index); }
// as_const selects the const overload; without it this function would call itself without end.
// Casting the const away is allowed because the object is not const here.
ShopData* GameTables::FindShop(int32_t index) { return const_cast<ShopData*>(std::as_const(*this).FindShop(index)); }
const DirectionData* GameTables::FindDirection(int32_t index) const { return FindFirst(Directions, &DirectionData::INDEX, index); }
const AttendanceData* GameTables::FindAttendance(int32_t index) const
{
    return FindFirst(Attendances, &AttendanceData::INDEX, index);
}
const VNSelectData* GameTables::FindSelect(int32_t index) const { return FindFirst(Selects, &VNSelectData::SELECT_INDEX, index); }

std::vector<const ItemData*> GameTables::ItemsOfType(ItemData::kTYPE type) const
{
    // Holds pointers to the rows, not copies, so the result goes stale once `Items` is loaded
    // again.
    std::vector<const ItemData*> rows;
    for (const auto& row : Items)
        if (row.ITEM_TYPE == type)
            rows.push_back(&row);
    return rows;
}

}
