#pragma once
// Rows of the gallery table: the illustrations of the diary and what replaying one plays.
#include "data/GameCodes.h"
#include "engine/core/Record.h"
#include <string>

namespace game {

/// The episode replayed from the diary and the texts that present it.
struct ReplayData {
    std::string IMAGE_NAME;
    int32_t DIRECTION_INDEX { 0 };
    int32_t TITLE_INDEX { 0 };
    int32_t EXPLANATION_INDEX { 0 };
    kREPLAY_TYPE REPLAY_TYPE { kREPLAY_TYPE::None };
    QUILL_RECORD(ReplayData, IMAGE_NAME, DIRECTION_INDEX, TITLE_INDEX, EXPLANATION_INDEX, REPLAY_TYPE)
};

/// One illustration of a character's diary; DIARY_ORDER 0 keeps it out of the ordered view.
struct GalleryData {
    int32_t ITEM_CODE { 0 };
    int32_t CHARACTER { 0 };
    ReplayData REPLAY;
    int32_t DIARY_ORDER { 0 };
    QUILL_RECORD(GalleryData, ITEM_CODE, CHARACTER, REPLAY, DIARY_ORDER)
};

}
