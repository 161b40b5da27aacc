#pragma once
// UIBaseSelect: the choice layer: offers the answers of one choice group.
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNSelectData.h"
#include <vector>
namespace game {

class UIBaseSelect : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseSelect, UIBaseVNLayer)
public:
    /// Offers the answers (rows of one group, in table order); the game's answer slot continues the play.
    virtual void UpdateUI(const std::vector<VNSelectData>& list, float timeLimit) = 0;
};

}
