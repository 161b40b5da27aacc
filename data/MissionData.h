#pragma once
// Rows of the mission, attendance and tuning-value tables.
#include "data/CommonData.h"
#include "data/ItemData.h"
#include <string>
#include <vector>

namespace game {

/// A timed mission: the picture of its place and the rewards one of which is drawn at completion.
struct MissionData {
    int32_t INDEX { 0 };
    std::string IMAGE_NAME;
    std::vector<ItemProbData> REWARD;
    QUILL_RECORD(MissionData, INDEX, IMAGE_NAME, REWARD)
};

/// One day of attendance: the character shown, its comment (text key) and the rewards.
struct AttendanceData {
    int32_t INDEX { 0 };
    int32_t CHARACTER_CODE { 0 };
    int32_t STRING_INDEX { 0 };
    std::vector<ItemQtyData> REWARD;
    QUILL_RECORD(AttendanceData, INDEX, CHARACTER_CODE, STRING_INDEX, REWARD)
};

/// A tuning value keyed by one of the kVALUE row constants (Constants.h).
struct ValueData {
    int32_t INDEX { 0 };
    int32_t VALUE { 0 };
    QUILL_RECORD(ValueData, INDEX, VALUE)
};

}
