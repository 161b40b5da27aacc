#pragma once
// Rows of the sale-event table: offerwall events and shop sales, each with its time window.
#include "engine/core/Record.h"
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// What an event does: an offerwall event names its provider in VALUE ("TAPJOY").
struct CurrencyActionData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (OFFERWALL, 1), (SHOP, 2))

    kTYPE TYPE {};
    std::string VALUE;
    QUILL_RECORD(CurrencyActionData, TYPE, VALUE)
};

/// Title and subtitle text keys of the event popup.
struct PopUpScriptData {
    int32_t TITLE { 0 };
    int32_t SUB { 0 };
    QUILL_RECORD(PopUpScriptData, TITLE, SUB)
};

/// The event's window, both ends included; an absent end lasts for ever.
struct UnixTimeData {
    static constexpr int64_t kNO_END = 99999999999999;

    int64_t STDT { 0 };
    int64_t EDDT { kNO_END };
    QUILL_RECORD(UnixTimeData, STDT, EDDT)
};

/// A shop row (INDEX) and the row sold instead during the event (SALE_INDEX).
struct CurrencyShopData {
    QUILL_NESTED_ENUM_VALUES(kTYPE, (DEFAULT, 0), (SALE, 1))

    int32_t INDEX { 0 };
    int32_t SALE_INDEX { 0 };
    QUILL_RECORD(CurrencyShopData, INDEX, SALE_INDEX)

    /// The row of the pair that `type` names: SALE_INDEX for SALE, INDEX for DEFAULT.
    int32_t IndexOf(kTYPE type) const { return type == kTYPE::SALE ? SALE_INDEX : INDEX; }
};

/// One sale or offerwall event.
struct CurrencySaleData {
    CurrencyActionData ACTION;
    PopUpScriptData POPUP_SCRIPT;
    bool TIMER { false };
    UnixTimeData UNIXTIME;
    std::string IMAGE_NAME;
    int32_t BUTTON_TEXT { 0 };
    std::vector<CurrencyShopData> SHOP;
    QUILL_RECORD(CurrencySaleData, ACTION, POPUP_SCRIPT, TIMER, UNIXTIME, IMAGE_NAME, BUTTON_TEXT, SHOP)

    /// Whether `time` lies in the window, both ends included.
    bool IsInWindow(int64_t time) const { return UNIXTIME.STDT <= time && time <= UNIXTIME.EDDT; }
    /// Whether the event runs now: offerwall events on the game clock `now`, shop sales on the same
    /// instant in local time `localNow`; any other kind never runs.
    bool IsValidEvent(int64_t now, int64_t localNow) const;
    /// Whether a pair matches `index` by the row that `type` names.
    bool Contains(CurrencyShopData::kTYPE type, int32_t index) const { return TryGetShopData(type, index) != nullptr; }
    /// The first such pair, or null; valid while the event is unchanged.
    const CurrencyShopData* TryGetShopData(CurrencyShopData::kTYPE type, int32_t index) const;
};

}
