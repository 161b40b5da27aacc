#pragma once
// Rows of the shop table.
#include "data/CommonData.h"
#include <string>
#include <vector>

namespace game {

/// The tag of a shop row: a sale with a percentage.
struct ShopBonusData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (None, 0), (Sale, 1))

    kTYPE TYPE { kTYPE::None };
    int32_t VALUE { 0 };
    QUILL_RECORD(ShopBonusData, TYPE, VALUE)
};

/// One product. ACTIVE is changed in place by the sale events; limits of 0 mean no limit.
struct ShopData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (None, -1), (Goods, 0), (Package, 1), (SpecialDeal, 6), (DatePackage, 7))
    QUILL_NESTED_ENUM_VALUES(kTAB, (Package, 1), (Item, 2))

    int32_t INDEX { 0 };
    std::string LOG_NAME;
    bool ACTIVE { false };
    kTYPE TYPE { kTYPE::Goods };
    kTAB TAB {};
    int32_t SORT_ORDER { 0 };
    /// A shop row that must have been bought before this one; 0 = none.
    int32_t IF_INDEX { 0 };
    int32_t DAILY_MAX_PURCHASE { 0 };
    int32_t MAX_PURCHASE { 0 };
    /// Rewards go straight to the inventory; otherwise to the mail box.
    bool DIRECT { false };
    bool IS_LOCALIZATION { false };
    ItemQtyData PAYMENT;
    ShopBonusData BONUS;
    std::vector<ItemQtyData> REWARD;
    QUILL_RECORD(ShopData, INDEX, LOG_NAME, ACTIVE, TYPE, TAB, SORT_ORDER, IF_INDEX, DAILY_MAX_PURCHASE, MAX_PURCHASE,
        DIRECT, IS_LOCALIZATION, PAYMENT, BONUS, REWARD)
};

}
