#pragma once
// TovinAdsShopItem: a shop button that grants a fixed bundle for a watched advertisement (gems, hints or
// a gift bundle) and shows what it granted in the gained-items popup. A closed or failed advertisement
// grants nothing.
#include "engine/core/Enum.h"
#include "shell/SObject.h"

namespace game {

class TovinAdsShopItem : public SObject {
    QUILL_CLASS(TovinAdsShopItem, SObject)
    QUILL_FIELDS(AdsItem)
    QUILL_METHODS(OnTouch)
public:
    /// The values are the kinds of rules::AdRewardBundle, which a game server applies too.
    QUILL_NESTED_ENUM_VALUES(kADS_ITEM, (Gem200, 0), (Hint10, 1), (Package1, 2), (Package2, 3))

    kADS_ITEM AdsItem { kADS_ITEM::Gem200 };

    /// Asks for a rewarded advertisement; a watched one grants the button's bundle, then the
    /// gained-items popup lists it.
    void OnTouch();
    /// What a watched advertisement grants for `item`, as (item code, quantity) in order.
    static std::vector<std::pair<int32_t, int32_t>> Grants(kADS_ITEM item);
    void DisposeObject() override { }
};

}
