#include "data/DirectionData.h"
#include "data/FavorRules.h"
#include "data/StoryRules.h"
#include <algorithm>

namespace game {

bool DirectionData::IsCondition(const UserData* user, std::span<const DirectionData> table) const
{
    return std::ranges::all_of(IF, [&](const IfData& entry) {
        return IsCondition(entry.NEED_TYPE, entry.NEED_INDEX, entry.NEED_QTY, user, table);
    });
}

bool DirectionData::IsCondition(IfData::kTYPE type, int32_t index, int32_t qty, const UserData* user,
    std::span<const DirectionData> table) const
{
    auto entry = std::ranges::find_if(IF, [&](const IfData& e) { return e.NEED_TYPE == type && e.NEED_INDEX == index; });
    if (entry == IF.end())
        return false;
    // The Favor threshold is read from the episode's own entry; `qty` matters to AnyEnding alone.
    switch (entry->NEED_TYPE) {
    case IfData::kTYPE::Favor:
        return (user ? rules::GetFavor(*user, index) : 0) >= entry->NEED_QTY;
    case IfData::kTYPE::Clothes:
    case IfData::kTYPE::Character:
        return true;
    case IfData::kTYPE::Story:
        return user && rules::IsClearStoryAll(*user, index);
    case IfData::kTYPE::AnyEnding: {
        // From the last row towards the first; the first row is never counted.
        int32_t count = 0;
        // The index is compared before it is decremented: three rows visit 2 and then 1, while a
        // table of one row or none never enters the loop.
        for (size_t i = table.size(); i-- > 1;) {
            const DirectionData& row = table[i];
            if ((row.TYPE == kTYPE::Ending || row.TYPE == kTYPE::Hidden) && user && rules::IsClearStoryAll(*user, row.INDEX))
                ++count;
            if (count == qty)
                return true;
        }
        return false;
    }
    }
    return false;
}

}
