#pragma once
// The remaining rules on a player record: the shop's rewarded advertisement, offerwall rewards, the
// lobby character and the tutorial flag. A rule that returns false (refused) has left the record
// exactly as it was.
#include "data/GameTables.h"
#include "data/UserData.h"
#include <string_view>

namespace game::rules {

/// The daily free gems of the shop; refused while the advertisement cools down.
bool ShopRewardedAd(UserData& user, const GameTables& tables, int64_t now);
void Offerwall(UserData& user, int32_t reward);
/// The next character with a row, or back to the first lobby character.
void ChangeLobbyCharacter(UserData& user, const GameTables& tables);
void TutorialClear(UserData& user, int64_t now);

}
