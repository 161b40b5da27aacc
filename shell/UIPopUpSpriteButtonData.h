#pragma once
// UIPopUpSpriteButtonData: one look of a popup button, authored in the button template's style list.
// Style 0 is the cancel look, style 1 the confirm look.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/core/Record.h"
#include <cstdint>
#include <string>

namespace game {

struct UIPopUpSpriteButtonData {
    /// Whether the style swaps the button's sprite (false: only the label changes).
    bool m_IsSpriteMode { true };
    /// The atlas the sprite is taken from; empty keeps the button's own atlas.
    std::string m_ButtonSpriteData;
    std::string m_ButtonSpriteName;
    int32_t m_SpriteIndex { 0 };
    /// The designer's note on what the style is for.
    std::string m_Explain;
    /// Horizontal offset of the label (an icon on the button may need room).
    float m_PosX { 0 };
    engine::Color m_FontColor { 1, 1, 1, 1 };
    engine::Color m_FontEffectColor { 0, 0, 0, 1 };

    QUILL_RECORD(UIPopUpSpriteButtonData, m_IsSpriteMode, m_ButtonSpriteData, m_ButtonSpriteName, m_SpriteIndex, m_Explain,
        m_PosX, m_FontColor, m_FontEffectColor)
};

}
