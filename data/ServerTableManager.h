#pragma once
// ServerTableManager: the game tables that the player-data rules read, loaded from the app's own
// resource folder ("ServerData/Server/"), so that the rules never depend on downloaded content.
// Kept for the whole run.
#include "data/GameTables.h"
#include "shell/SingletonObject.h"
#include <string>
#include <vector>

namespace game {

class ServerTableManager : public SingletonObject<ServerTableManager> {
public:
    static constexpr kTABLE kTABLES[] = { kTABLE::ATTENDANCE, kTABLE::CHARACTER, kTABLE::DIRECTION_SEQ, kTABLE::GALLERY,
        kTABLE::ITEM, kTABLE::MISSION, kTABLE::SELECT, kTABLE::SHOP, kTABLE::VALUE };

    /// The resource path of a table ("ServerData/Server/ITEM"; the folder adds ".json"). Defined here,
    /// so that the game server finds the same files without linking the manager.
    static std::string ResourcePath(kTABLE table) { return "ServerData/Server/" + std::string(engine::EnumName(table)); }

    /// Loads the tables from the resource folder.
    void LoadServerTables();
    /// The same from another source (tests, tools).
    void LoadServerTables(const TableTextSource& source);

    const DirectionData* GetDirectionData(int32_t index) const { return m_Tables.FindDirection(index); }
    const AttendanceData* GetAttendanceData(int32_t index) const { return m_Tables.FindAttendance(index); }
    const std::vector<AttendanceData>& GetAttendanceDatas() const { return m_Tables.Attendances; }
    const CharacterData* GetCharacterData(int32_t index) const { return m_Tables.FindCharacter(index); }
    const ItemData* GetItemData(int32_t itemCode) const { return m_Tables.FindItem(itemCode); }
    const MissionData* GetMissionData(int32_t index) const { return m_Tables.FindMission(index); }
    const ShopData* GetShopData(int32_t index) const { return m_Tables.FindShop(index); }
    /// The choice row whose SELECT_INDEX is `index`, or null.
    const VNSelectData* GetSelectData(int32_t index) const { return m_Tables.FindSelect(index); }
    std::vector<const ItemData*> GetItemDatas(ItemData::kTYPE type) const { return m_Tables.ItemsOfType(type); }
    const std::vector<MissionData>& GetMissionDatas() const { return m_Tables.Missions; }

    /// The VALUE of a tuning row that the rules require: a missing row is an error of the built-in
    /// tables, logged, and answered with 0 as a missing row is elsewhere.
    int32_t GetValue(int32_t index) const;
    /// The kind of an item the rules require; a missing row is logged and answered with None.
    ItemData::kTYPE GetItemType(int32_t itemCode) const;

    const GameTables& Tables() const { return m_Tables; }

private:
    GameTables m_Tables;
};

}
