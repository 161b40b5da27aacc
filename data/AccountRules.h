#pragma once
// The remaining rules on a player record: the shop's rewarded advertisement, offerwall rewards, the
// bundles of watched advertisements, gift-code rewards, the lobby character and the tutorial flag. A
// rule that returns false (refused) has left the record exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"
#include <string_view>
#include <utility>
#include <vector>

namespace game::rules {

/// The daily free gems of the shop; refused while the advertisement cools down.
bool ShopRewardedAd(UserData& user, const GameTables& tables, int64_t now);
void Offerwall(UserData& user, int32_t reward);

/// The kinds of advertisement bundles: 0 to 3 are the shop's advertisement buttons (TovinAdsShopItem:
/// 200 gems, 10 hints, two gift bundles), this one the lobby's one-time gems.
inline constexpr int32_t kAD_REWARD_LOBBY_GEMS = 4;
/// What a watched advertisement of `kind` grants, as (item code, quantity) in order; none for a kind
/// that does not exist.
std::vector<std::pair<int32_t, int32_t>> AdRewardBundle(int32_t kind);
/// Grants the bundle of `kind`; refused for a kind that does not exist.
bool AdReward(UserData& user, int32_t kind);
/// The items a redeemed gift code of `rewardType` grants, `amount` of each; none for a type that
/// grants nothing.
std::vector<int32_t> GiftCodeItems(std::string_view rewardType);
/// Grants them; refused for a type that grants nothing.
bool GiftCodeReward(UserData& user, std::string_view rewardType, int32_t amount);
/// The next character with a row, or back to the first lobby character.
void ChangeLobbyCharacter(UserData& user, const GameTables& tables);
void TutorialClear(UserData& user, int64_t now);

}
