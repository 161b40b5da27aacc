#pragma once
// Rows of the item table and the weighted item entries of mission rewards.
#include "engine/core/Record.h"
#include <cstdint>

namespace game {

/// One item: its kind, code, description text and, for a gift, who accepts it and the favour it adds.
struct ItemData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (None, 0), (Goods, 1), (Gift, 2), (Illust, 4))

    kTYPE ITEM_TYPE { kTYPE::None };
    int32_t ITEM_CODE { 0 };
    int32_t ITEM_DESC { 0 };
    /// For a gift, the character that accepts it; 1 = any character.
    int32_t CHAR_CODE { 0 };
    int32_t FAVOR { 0 };
    int32_t LOG_NAME { 0 };
    /// Sent along when a server is told of obtained illustrations.
    int32_t UNLOCK_INDEX { 0 };
    QUILL_RECORD(ItemData, ITEM_TYPE, ITEM_CODE, ITEM_DESC, CHAR_CODE, FAVOR, LOG_NAME, UNLOCK_INDEX)
};

/// An item entry drawn by weight (PROB) when a mission completes.
struct ItemProbData {
    int32_t ITEM_CODE { 0 };
    int32_t QTY { 0 };
    int32_t PROB { 0 };
    QUILL_RECORD(ItemProbData, ITEM_CODE, QTY, PROB)
};

}
