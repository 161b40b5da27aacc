#pragma once
// Rows of the tutorial table and of the lobby lines.
#include "engine/core/Record.h"
#include "story_engine/VNScriptData.h"
#include "story_engine/VNStoryData.h"
#include <cstdint>

namespace game {

/// Where the pointing hand stands and which way it points.
struct MouseData {
    QUILL_NESTED_ENUM_VALUES(kDIRECTION, (None, 0), (Top, 1), (Bottom, 2), (Left, 3), (Right, 4))

    kDIRECTION DIRECTION { kDIRECTION::None };
    float X { 0.f };
    float Y { 0.f };
    QUILL_RECORD(MouseData, DIRECTION, X, Y)
};

struct TalkBoxData {
    float X { 0.f };
    float Y { 0.f };
    QUILL_RECORD(TalkBoxData, X, Y)
};

struct TargetPosData {
    float X { 0.f };
    float Y { 0.f };
    QUILL_RECORD(TargetPosData, X, Y)
};

/// One tutorial step: the talk-box text key and the places of hand, box and target (ratios of the
/// screen when IS_RATIO).
struct TutorialData {
    int32_t STRING_INDEX { 0 };
    MouseData MOUSE;
    TalkBoxData TALK_BOX;
    TargetPosData TARGET_POS;
    bool IS_RATIO { false };
    QUILL_RECORD(TutorialData, STRING_INDEX, MOUSE, TALK_BOX, TARGET_POS, IS_RATIO)
};

/// A line a character says in the lobby: the character as a story step shows it, and the line.
struct LobbyScriptData {
    int32_t INDEX { 0 };
    VNCharacterData CHARACTER;
    VNScriptData SCRIPT;
    QUILL_RECORD(LobbyScriptData, INDEX, CHARACTER, SCRIPT)
};

}
