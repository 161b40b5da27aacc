#pragma once
// UIBaseBackground: the background layer of the story (picture, its effects, particles over it).
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <functional>
namespace game {

class UIBaseBackground : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseBackground, UIBaseVNLayer)
public:
    /// Performs one step's background; calls endCallback once when its effect is over (at once if none).
    virtual void UpdateUI(VNBackgroundData& data, std::function<void()> endCallback) = 0;
};

}
