#pragma once
// The small keyed pairs that the player record and the tables share.
#include "engine/core/Record.h"
#include <algorithm>
#include <cstdint>
#include <functional>

namespace game {

/// Whether `range` holds `value` (after `proj`); the library of this compiler has no ranges::contains.
template<class Range, class Value, class Proj = std::identity> bool Contains(const Range& range, const Value& value, Proj proj = {})
{
    return std::ranges::find(range, value, proj) != std::ranges::end(range);
}

/// A quantity per key (favour per character, critical result per episode).
struct IndexQtyData {
    int32_t INDEX { 0 };
    int32_t QTY { 0 };
    QUILL_RECORD(IndexQtyData, INDEX, QTY)
};

/// A moment per key (a choice or an episode bought); DT is 0 when bought by the local rules.
struct IndexTimeData {
    int32_t INDEX { 0 };
    int64_t DT { 0 };
    QUILL_RECORD(IndexTimeData, INDEX, DT)
};

/// A quantity of one item. ITEM_DESC (a text key) and DT are filled only by table rows.
struct ItemQtyData {
    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    int32_t ITEM_DESC { 0 };
    int64_t DT { 0 };
    QUILL_RECORD(ItemQtyData, ITEM_CODE, QTY, ITEM_DESC, DT)
};

}
