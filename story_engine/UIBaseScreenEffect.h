#pragma once
// UIBaseScreenEffect: the full-screen effect layer of the story, over everything.
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
namespace game {

class UIBaseScreenEffect : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseScreenEffect, UIBaseVNLayer)
public:
    /// Performs one step's screen effect. It holds no callback: the player does not wait for it.
    virtual void UpdateUI(VNScreenData& data) = 0;
};

}
