#pragma once
// Configuration records of the story layers: fields of the layers' templates, not of any script file.
#include "engine/core/MathJson.h"
#include <cstdint>

namespace game {

/// Where the dialogue box stands for one VNScriptData::kTYPE value.
struct VNScriptPosition {
    int32_t TYPE { 0 };
    engine::Vec2 POS {};
    QUILL_RECORD(VNScriptPosition, TYPE, POS)
};

/// A character position keyed by a character code or by a VNCharacterData::kPOSITION value.
struct VNCharacterPosition {
    int32_t CODE { 0 };
    engine::Vec2 POS {};
    QUILL_RECORD(VNCharacterPosition, CODE, POS)
};

}
