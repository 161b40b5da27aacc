#include "data/ServerTableManager.h"
#include "engine/core/Log.h"
#include "shell/ResourceManager.h"

namespace game {

void ServerTableManager::LoadServerTables()
{
    LoadServerTables([](kTABLE table) -> std::optional<std::string> {
        auto* resources = ResourceManager::Instance();
        return resources ? resources->LoadResourceJson(ResourcePath(table)) : std::nullopt;
    });
}

void ServerTableManager::LoadServerTables(const TableTextSource& source) { m_Tables.Load(kTABLES, source); }

int32_t ServerTableManager::GetValue(int32_t index) const
{
    if (const ValueData* row = m_Tables.FindValue(index))
        return row->VALUE;
    engine::Log::Error("ServerTableManager::GetValue - the built-in VALUE table has no row {}", index);
    // A real row can hold 0 too, so only the log tells the two apart.
    return 0;
}

ItemData::kTYPE ServerTableManager::GetItemType(int32_t itemCode) const
{
    if (const ItemData* row = m_Tables.FindItem(itemCode))
        return row->ITEM_TYPE;
    engine::Log::Error("ServerTableManager::GetItemType - the built-in ITEM table has no item {}", itemCode);
    return ItemData::kTYPE::None;
}

}
