#pragma once
// TovinAdsShopItem: a shop button that grants a fixed bundle for a watched advertisement, with no
// cool-down or limit. Placed on the button's node; AdsItem says which bundle.
#include "shell/SObject.h"

namespace game {

class TovinAdsShopItem : public SObject {
    QUILL_CLASS(TovinAdsShopItem, SObject)
    QUILL_FIELDS(AdsItem)
    QUILL_METHODS(OnTouch)
public:
    QUILL_NESTED_ENUM_VALUES(kADS_ITEM, (Gem200, 0), (Hint10, 1), (Package1, 2), (Package2, 3))

    kADS_ITEM AdsItem { kADS_ITEM::Gem200 };

    /// Asks for a rewarded advertisement; the bundle is granted only when it was watched.
    void OnTouch();
    void DisposeObject() override { }
};

}
