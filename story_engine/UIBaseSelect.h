#pragma once
// UIBaseSelect: the choice layer: offers the answers of one choice group after a step's line, laid out
// from a start position in diagonal cells. It decides nothing (prices, time-outs): the game's choice
// screen derives from it, and its answer slot continues the play. An open choice is never completed by
// a touch; hiding the layer returns its answer slots.
#include "engine/core/Ref.h"
#include "story_engine/UIBaseSelectSlot.h"
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNSelectData.h"
#include <string>
#include <vector>
namespace game {

class UIBaseSelect : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseSelect, UIBaseVNLayer)
    QUILL_FIELDS(kSTART_POSITION_X, kSTART_POSITION_Y, kCELL_WIDTH, kCELL_HEIGHT, m_SelectPrefab)
public:
    float kSTART_POSITION_X { 30 };
    float kSTART_POSITION_Y { -100 };
    float kCELL_WIDTH { 70 };
    float kCELL_HEIGHT { 80 };
    /// The answer slot template (pooled, three copies made ahead).
    std::string m_SelectPrefab;

    /// Offers the answers (rows of one group, in table order) and shows the layer.
    virtual void UpdateUI(const std::vector<VNSelectData>& list, float timeLimit);
    /// Nothing: an open choice waits for its answer.
    void FinishDirection() override { }
    /// The story-layer flags, then the answer slot pool.
    void Initialization() override;
    /// Returns the answer slots, then hides the layer.
    void Hide() override;
    /// Returns the answer slots.
    void DisposeObject() override;

    const std::vector<engine::Ref<UIBaseSelectSlot>>& Slots() const { return m_List; }

protected:
    /// For a derived layer to show and run a time limit; the base shows none.
    virtual void ShowTimeLimit(float timeLimit) { }

    std::vector<engine::Ref<UIBaseSelectSlot>> m_List;
};

}
