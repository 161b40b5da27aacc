#pragma once
// FixedRatio: stretches an authored node with the screen fit's Ratio (backgrounds that must fill a
// taller or wider screen), multiplying its local x and y scale once.
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "shell/DelayedLayoutStep.h"

namespace game {

class FixedRatio : public DelayedLayoutStep {
    QUILL_CLASS(FixedRatio, DelayedLayoutStep)
    QUILL_FIELDS(kSTART_DELAY, m_Type)
public:
    QUILL_NESTED_ENUM(kTYPE, FitToRatio, FitToPortrait, FitToHorizontal, FitToTablet)

    /// Seconds before the scale is applied (at once when 0); set per template.
    float kSTART_DELAY { 0 };
    kTYPE m_Type { kTYPE::FitToRatio };

    /// The (x, y) factors of `type` for a ratio (Rx, Ry): FitToRatio (Rx, Ry), FitToPortrait (Ry, Ry),
    /// FitToHorizontal (Rx, Rx), FitToTablet (Ry, Ry) when Rx > Ry else (Rx, Ry); (1, 1) otherwise.
    static engine::Vec2 ScaleOf(kTYPE type, engine::Vec2 ratio);

protected:
    float StartDelay() const override { return kSTART_DELAY; }
    void Apply() override;
};

}
