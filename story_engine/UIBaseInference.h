#pragma once
// UIBaseInference: the inference layer: a picture with tap areas after a line.
// This file holds what the script player calls on the layer; the layer's own behaviour is built on it.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"
#include <string>
#include <vector>
namespace game {

class UIBaseInference : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseInference, UIBaseVNLayer)
public:
    /// Offers the tap areas of one group on the picture imageName.
    virtual void UpdateUI(const std::string& imageName, const std::vector<VNInferenceData>& list) = 0;
};

}
