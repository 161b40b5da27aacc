#pragma once
// LabelStyle: how a label looks in one state of a screen (enabled, disabled, default); screens keep
// one per state and apply it when the state changes.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/core/Record.h"
#include "engine/ui/Label.h"

namespace game {

struct LabelStyle {
    engine::Color m_LabelTextColor { 1, 1, 1, 1 };
    engine::Color m_LabelEffectColor { 1, 1, 1, 1 };
    /// Outline, shadow or none.
    engine::TextEffect m_LabelEffect { engine::TextEffect::None };
    /// Extra pixels after each character (x) and between lines (y).
    engine::Vec2 m_LableEffectSpacing { 0, 0 };

    QUILL_RECORD(LabelStyle, m_LabelTextColor, m_LabelEffectColor, m_LabelEffect, m_LableEffectSpacing)

    /// Colour, effect kind, effect colour, then spacing, in that order.
    void ApplyStyle(engine::Label& label) const;
};

}
