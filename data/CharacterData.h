#pragma once
// Rows of the character table.
#include "engine/core/Record.h"
#include <cstdint>
#include <vector>

namespace game {

/// A room line of a character and the line said after a gift (text keys).
struct MapScriptData {
    int32_t BASIC { 0 };
    int32_t GIFT { 0 };
    QUILL_RECORD(MapScriptData, BASIC, GIFT)
};

/// One character (kCHARACTER code) and the favour at which its gauge is full.
struct CharacterData {
    int32_t INDEX { 0 };
    int32_t MAX_FAVOR { 0 };
    std::vector<MapScriptData> MAP_SCRIPT;
    std::vector<int32_t> REPLAY;
    QUILL_RECORD(CharacterData, INDEX, MAX_FAVOR, MAP_SCRIPT, REPLAY)
};

}
