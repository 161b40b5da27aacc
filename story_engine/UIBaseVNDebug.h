#pragma once
// UIBaseVNDebug: a layer that shows, for each step played, what the step is (for writers testing an
// episode). The player tells it every step with the episode's greatest step number; what it shows is
// the derived screen's.
#include "story_engine/UIBaseVNLayer.h"
#include "story_engine/VNStoryData.h"

namespace game {

class UIBaseVNDebug : public UIBaseVNLayer {
    QUILL_CLASS(UIBaseVNDebug, UIBaseVNLayer)
public:
    /// The step now shown and the greatest INDEX of the episode.
    virtual void UpdateUI(const VNStoryData& data, int length) = 0;
};

}
