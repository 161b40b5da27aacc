#pragma once
// Lookups over the read scripts: steps by INDEX, answers by choice group or by SELECT_INDEX, tap areas
// by inference group. Where a key occurs twice the first row in file order wins.
#include "story_engine/VNSelectData.h"
#include "story_engine/VNStoryData.h"
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class VNLookup {
public:
    /// The first step with this INDEX, or null. Valid while `steps` is neither changed nor moved.
    static const VNStoryData* FindStep(const std::vector<VNStoryData>& steps, int32_t index);
    /// The same, for a caller that writes into the step (the player fixes durations during auto-play).
    static VNStoryData* FindStep(std::vector<VNStoryData>& steps, int32_t index)
    {
        return const_cast<VNStoryData*>(FindStep(std::as_const(steps), index));
    }
    /// The greatest INDEX of the script (the last step); 0 for no steps.
    static int32_t LastIndex(const std::vector<VNStoryData>& steps);

    /// The answers of a choice group in table order (pointers into `table`).
    static std::vector<const VNSelectData*> FindSelectGroup(const std::vector<VNSelectData>& table, int32_t groupCode);
    /// The answer with this SELECT_INDEX, or null.
    static const VNSelectData* FindSelect(const std::vector<VNSelectData>& table, int32_t selectIndex);

    /// The tap areas of an inference group in list order (pointers into `areas`).
    static std::vector<const VNInferenceData*> FindInferenceGroup(const std::vector<VNInferenceData>& areas, int32_t groupCode);
};

}
