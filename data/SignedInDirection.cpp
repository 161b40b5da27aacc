// The conditions of a direction for the signed-in player: DataManager's record against TableManager's
// episode table. Kept apart from DirectionData.cpp, whose tests on any record the game server links
// without the game's managers.
#include "data/DataManager.h"
#include "data/DirectionData.h"
#include "data/TableManager.h"

namespace game {

bool DirectionData::IsCondition() const
{
    return IsCondition(DataManager::Instance()->UserData(), TableManager::Instance()->GetDirectionData());
}

bool DirectionData::IsCondition(IfData::kTYPE type, int32_t index, int32_t qty) const
{
    return IsCondition(type, index, qty, DataManager::Instance()->UserData(), TableManager::Instance()->GetDirectionData());
}

}
