#pragma once
// The game tables in memory, shared by the two holders (TableManager reads them from the Scripts
// bundle, ServerTableManager from the app's resource folder). Each table keeps the order of its file,
// and every lookup returns the first matching row in that order. After loading, rows that refer to a
// code missing from a loaded table are left out with an error, so lookups answer as for a missing row.
#include "data/CharacterData.h"
#include "data/CurrencySaleData.h"
#include "data/DirectionData.h"
#include "data/GalleryData.h"
#include "data/ItemData.h"
#include "data/MissionData.h"
#include "data/ShopData.h"
#include "data/TutorialData.h"
#include "story_engine/VNSelectData.h"
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The table files, by their file names.
QUILL_ENUM(kTABLE, CHARACTER, MISSION, VALUE, ITEM, SHOP, TUTORIAL, CURRENCYSALE, DIRECTION_SEQ, LOBBY_SCRIPT, GALLERY,
    ATTENDANCE, SELECT)

/// The text of a table file by its table; none when the file is missing.
using TableTextSource = std::function<std::optional<std::string>(kTABLE table)>;

/// The rows of every table of one holder. Plain data with lookups; the holders own one each.
class GameTables {
public:
    /// Replaces the listed tables with what `source` gives, then leaves out the rows that refer to
    /// missing codes. Tables not listed are emptied.
    void Load(std::span<const kTABLE> tables, const TableTextSource& source);
    /// Replaces the shop rows alone (they are reloaded on every return of focus) and checks them.
    void LoadShop(const TableTextSource& source);

    std::vector<CharacterData> Characters;
    std::vector<MissionData> Missions;
    std::vector<ValueData> Values;
    std::vector<ItemData> Items;
    std::vector<ShopData> Shops;
    std::vector<TutorialData> Tutorials;
    std::vector<CurrencySaleData> CurrencySales;
    std::vector<DirectionData> Directions;
    std::vector<LobbyScriptData> LobbyScripts;
    std::vector<GalleryData> Gallery;
    std::vector<AttendanceData> Attendances;
    std::vector<VNSelectData> Selects;

    // ---- lookups by key: the first row in file order, or null ----------------------------------
    const CharacterData* FindCharacter(int32_t index) const;
    const MissionData* FindMission(int32_t index) const;
    const ValueData* FindValue(int32_t index) const;
    const ItemData* FindItem(int32_t itemCode) const;
    ShopData* FindShop(int32_t index);
    const ShopData* FindShop(int32_t index) const;
    const DirectionData* FindDirection(int32_t index) const;
    const AttendanceData* FindAttendance(int32_t index) const;
    /// The choice row whose SELECT_INDEX is `index`.
    const VNSelectData* FindSelect(int32_t index) const;

    /// The item rows of one kind, in file order.
    std::vector<const ItemData*> ItemsOfType(ItemData::kTYPE type) const;

private:
    /// Leaves out the rows that refer to codes absent from the loaded tables they point into.
    void CheckReferences();
    void CheckShopReferences();
};

}
