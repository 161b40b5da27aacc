#pragma once
// UIBaseReward: the reward layer: shows a step's reward after its line.
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
namespace game {

class UIBaseReward : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseReward, UIBaseVNLayer)
public:
    /// Shows the reward of a step whose REWARD.ITEM_CODE is not 0.
    virtual void UpdateUI(const VNRewardData& data) = 0;
};

}
