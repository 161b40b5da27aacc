#pragma once
// UIBaseIllust: the illustration layer of the story (still pictures and video clips of a step).
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <functional>
namespace game {

class UIBaseIllust : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseIllust, UIBaseVNLayer)
public:
    /// Shows the step's illustrations; calls endCallback once when their effects are over.
    virtual void UpdateUI(VNIllustList& data, std::function<void()> endCallback) = 0;
};

}
