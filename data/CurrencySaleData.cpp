/*
 * Tests an event's window against the clock its kind calls for, and finds shop pairs by a scan in
 * table order.
 */
#include "data/CurrencySaleData.h"

namespace game {

bool CurrencySaleData::IsValidEvent(int64_t now, int64_t localNow) const
{
    switch (ACTION.TYPE) {
    case CurrencyActionData::kTYPE::OFFERWALL:
        return IsInWindow(now);
    case CurrencyActionData::kTYPE::SHOP:
        return IsInWindow(localNow);
    }
    // TYPE is 0 in a default-made event, which matches neither kind.
    return false;
}

const CurrencyShopData* CurrencySaleData::TryGetShopData(CurrencyShopData::kTYPE type, int32_t index) const
{
    for (const auto& pair : SHOP)
        if (pair.IndexOf(type) == index)
            return &pair;
    return nullptr;
}

}
