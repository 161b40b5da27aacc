/*
 * Searches the script tables from front to back, so they need not be sorted. Single lookups stop
 * at the first match, while group lookups walk the whole table and may return an empty vector.
 */
#include "story_engine/VNLookup.h"
#include <algorithm>

namespace game {

namespace {

template<class T> std::vector<const T*> RowsOfGroup(const std::vector<T>& rows, int32_t groupCode)
{
    std::vector<const T*> found;
    // Iterating by reference is required: the addresses of by-value copies would dangle after each
    // pass.
    for (auto& row : rows)
        if (row.GROUP_CODE == groupCode)
            found.push_back(&row);
    return found;
}

}

const VNStoryData* VNLookup::FindStep(const std::vector<VNStoryData>& steps, int32_t index)
{
    auto it = std::find_if(steps.begin(), steps.end(), [&](const VNStoryData& s) { return s.INDEX == index; });
    return it == steps.end() ? nullptr : &*it;
}

int32_t VNLookup::LastIndex(const std::vector<VNStoryData>& steps)
{
    // Starting from 0 also gives 0 when no INDEX is positive; for 3, 7, 5 the result is 7.
    int32_t last = 0;
    for (auto& s : steps)
        last = std::max(last, s.INDEX);
    return last;
}

std::vector<const VNSelectData*> VNLookup::FindSelectGroup(const std::vector<VNSelectData>& table, int32_t groupCode)
{
    return RowsOfGroup(table, groupCode);
}

const VNSelectData* VNLookup::FindSelect(const std::vector<VNSelectData>& table, int32_t selectIndex)
{
    auto it = std::find_if(table.begin(), table.end(), [&](const VNSelectData& s) { return s.SELECT_INDEX == selectIndex; });
    return it == table.end() ? nullptr : &*it;
}

std::vector<const VNInferenceData*> VNLookup::FindInferenceGroup(const std::vector<VNInferenceData>& areas, int32_t groupCode)
{
    return RowsOfGroup(areas, groupCode);
}

}
