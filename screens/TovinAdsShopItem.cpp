#include "screens/TovinAdsShopItem.h"
#include "data/DataManager.h"
#include "engine/templates/ComponentRegistry.h"
#include "services/PublisherSdk.h"
#include <utility>
#include <vector>

namespace game {

namespace {
/// The items of each bundle, granted in this order.
std::vector<std::pair<int32_t, int32_t>> BundleOf(TovinAdsShopItem::kADS_ITEM item)
{
    using K = TovinAdsShopItem::kADS_ITEM;
    switch (item) {
    case K::Gem200:
        return { { 200, 200 } };
    case K::Hint10:
        return { { 201, 10 } };
    case K::Package1:
        return { { 210, 1 }, { 211, 1 }, { 212, 1 }, { 213, 1 } };
    case K::Package2:
        return { { 214, 10 } };
    }
    return {};
}
}

void TovinAdsShopItem::OnTouch()
{
    const auto items = BundleOf(AdsItem);
    PublisherSdk::ShowRewardedVideo({ .Rewarded = [items] {
        for (auto [code, qty] : items)
            DataManager::Instance()->AddItem(code, qty);
    } });
}

QUILL_REGISTER_COMPONENT(TovinAdsShopItem)

}
