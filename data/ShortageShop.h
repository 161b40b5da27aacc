#pragma once
// ShortageShop: where the record's shortage check (DataManager::HasItemQty with its open-shop flag)
// sends a player who touched something they cannot pay for: the shop, opened at its offers, with a
// toast that names what is missing. The shop is a screen above the record; the game's assembly installs
// the one that answers (Installed<ShortageShop>). While none is, the check logs an error naming the
// item and the touch stays unanswered.
#include <cstdint>

namespace game {

class ShortageShop {
public:
    virtual ~ShortageShop() = default;

    /// Opens the shop (unless it is open) for a player short of item `itemCode`, with the toast
    /// for that item (gems, hints, or none for any other).
    virtual void OpenForShortage(int32_t itemCode) = 0;
};

}
