#pragma once
// MissionLinks: what the mission page tells or asks outside itself — the lobby navigation's mission
// badge after each state check, and where a claimed mission's reward is shown. The game's assembly
// installs the one that answers (Installed<MissionLinks>); while none is, nothing is told and the
// reward goes to the item popup.
#include "data/CommonData.h"
#include <queue>

namespace game {

class MissionLinks {
public:
    virtual ~MissionLinks() = default;

    /// After every state check (the lobby navigation's mission badge).
    virtual void MissionChecked() = 0;
    /// Shows the reward of a claimed mission (the item popup).
    virtual void ShowReward(std::queue<ItemQtyData> reward) = 0;
};

}
