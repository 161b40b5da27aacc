#pragma once
// The choice table ("Scripts/SELECT"): one row per answer of every choice of the story.
#include "story_engine/VNStoryData.h"
#include <cstdint>
#include <vector>

namespace game {

/// A condition of an answer. Kept with the answer; nothing in the game evaluates it yet.
struct VNIfData {
    int32_t NEED_TYPE { 0 };
    int32_t NEED_INDEX { 0 };
    int32_t NEED_QTY { 0 };
    QUILL_RECORD(VNIfData, NEED_TYPE, NEED_INDEX, NEED_QTY)
};

/// The price of an answer: NEED_QTY of item NEED_INDEX (200 is gems); both 0 means free.
struct VNSelectPayData {
    int32_t NEED_INDEX { 0 };
    int32_t NEED_QTY { 0 };
    QUILL_RECORD(VNSelectPayData, NEED_INDEX, NEED_QTY)
};

/// One answer of a choice group. Answers of a group are offered in table order; taking one continues
/// the episode at step BUTTON_INDEX + 1 (the button step itself only gives the button's text).
struct VNSelectData {
    /// The TYPE of a reward in an answer's REWARD list.
    QUILL_NESTED_ENUM_VALUES(REWARD_TYPE, (FAVOR, 1), (ILLUST, 2))

    int32_t GROUP_CODE { 0 };
    int32_t SELECT_INDEX { 0 };
    int32_t BUTTON_INDEX { 0 };
    bool AD { false };
    bool OR { false };
    std::vector<VNIfData> IF;
    VNSelectPayData PAY;
    std::vector<VNRewardData> REWARD;
    QUILL_RECORD(VNSelectData, GROUP_CODE, SELECT_INDEX, BUTTON_INDEX, AD, OR, IF, PAY, REWARD)
};

}
