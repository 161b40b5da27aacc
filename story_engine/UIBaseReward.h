#pragma once
// UIBaseReward: the reward layer: shows a step's reward after its line and directs until a derived
// screen ends it (its confirm button calls FinishDirection); the player's own touches never reach it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
namespace game {

class UIBaseReward : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseReward, UIBaseVNLayer)
public:
    /// Holds the reward of a step whose REWARD.ITEM_CODE is not 0 and shows the layer, directing.
    virtual void UpdateUI(const VNRewardData& data);
    /// While directing: hides the layer and ends the direction.
    void FinishDirection() override;
    /// Forgets the reward.
    void DisposeObject() override;

    const VNRewardData& Data() const { return m_Data; }

protected:
    VNRewardData m_Data;
};

}
