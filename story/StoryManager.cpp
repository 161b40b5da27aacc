/*
 * Answers episode queries by scanning the direction table from its start, so the first matching
 * row wins. Ending slots are told apart by a row's IF list: empty means the normal ending, a
 * single Favor condition names the hero. Player data matters only for the next direction and the
 * ending condition.
 */
#include "story/StoryManager.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/StoryRules.h"
#include "data/TableManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "story_engine/VNScriptManagerImpl.h"
#include <algorithm>
#include <set>

namespace game {

namespace {
// Must stay a reference: the lookups return addresses of its elements, which would dangle if this
// returned a copy.
const std::vector<DirectionData>& Table() { return TableManager::Instance()->GetDirectionData(); }

bool IsEnding(const DirectionData& row)
{
    return row.TYPE == DirectionData::kTYPE::Ending || row.TYPE == DirectionData::kTYPE::Hidden;
}
}

const DirectionData* StoryManager::GetNextDirectionData() const
{
    return rules::NextDirection(DataManager::Instance()->UserData(), Table());
}

const DirectionData* StoryManager::GetDirectionData(int32_t index) const
{
    auto it = std::ranges::find(Table(), index, &DirectionData::INDEX);
    return it == Table().end() ? nullptr : &*it;
}

std::vector<const DirectionData*> StoryManager::GetDirectionDatas(DirectionData::kTYPE type, bool isSearchAll) const
{
    std::vector<const DirectionData*> rows;
    std::set<int32_t> scenes;
    const bool oncePerScene = type == DirectionData::kTYPE::Critical && !isSearchAll;
    // The set is touched only when filtering; Critical rows at scenes 3, 3, 5 then give the first
    // 3 and the 5.
    for (const DirectionData& row : Table())
        if (row.TYPE == type && (!oncePerScene || scenes.insert(row.SCENE_NUMBER.CURRENT).second))
            rows.push_back(&row);
    return rows;
}

const DirectionData* StoryManager::GetGiftDirectionData(int32_t itemCode) const
{
    auto it = std::ranges::find_if(Table(), [&](const DirectionData& row) {
        return row.TYPE == DirectionData::kTYPE::Gift && row.PAY.NEED_INDEX == itemCode;
    });
    return it == Table().end() ? nullptr : &*it;
}

int32_t StoryManager::GetWhoIsEndingData(int32_t index) const
{
    const DirectionData* row = GetDirectionData(index);
    if (!row) {
        engine::Log::Error("StoryManager::GetWhoIsEndingData - the episode table has no direction {}", index);
        return 0;
    }
    // Tested first, so a Hidden row without conditions also gives Player, and front() below never
    // meets an empty list.
    if (row->IF.empty())
        return int32_t(kCHARACTER::Player);
    if (row->TYPE == DirectionData::kTYPE::Hidden)
        return int32_t(kCHARACTER::Char6);
    return row->IF.front().NEED_INDEX;
}

const DirectionData* StoryManager::GetEndingDirectionData(kENDING_SLOT type) const
{
    auto it = std::ranges::find_if(Table(), [&](const DirectionData& row) {
        if (!IsEnding(row))
            return false;
        if (type == kENDING_SLOT::Normal)
            return row.IF.empty();
        // The slot's value doubles as the character code: Char3 matches one Favor condition with
        // NEED_INDEX 3. A row with two conditions fits no slot.
        return row.IF.size() == 1 && row.IF.front().NEED_TYPE == IfData::kTYPE::Favor
            && row.IF.front().NEED_INDEX == int32_t(type);
    });
    return it == Table().end() ? nullptr : &*it;
}

bool StoryManager::TryGetEndingCondition(kENDING_SLOT type, const DirectionData*& data) const
{
    // Overwritten even when the answer is false; null if the slot has no row.
    data = GetEndingDirectionData(type);
    return DataManager::Instance()->IsEndingCondition(data);
}

void StoryManager::AddSelectIndex(int32_t index)
{
    if (!Contains(m_ListOfSelectIndex, index))
        m_ListOfSelectIndex.push_back(index);
}

QUILL_REGISTER_COMPONENT(StoryManager)

}
