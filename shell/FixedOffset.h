#pragma once
// FixedOffset: moves an authored node by up to m_Offset in proportion to how much taller (or wider)
// than 16:9 the screen is: not at all at 720 × 1280, fully at the 1560-unit cap.
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "shell/SObject.h"

namespace game {

class FixedOffset : public SObject {
    QUILL_CLASS(FixedOffset, SObject)
    QUILL_FIELDS(m_Offset, m_IsAutomaticStart)
public:
    static constexpr engine::Vec2 kBASIC_SCREEN_SIZE { 720, 1280 };
    static constexpr engine::Vec2 kMAX_SCREEN_SIZE { 720, 1560 };

    engine::Vec2 m_Offset;
    bool m_IsAutomaticStart { true };

    /// Moves the node by the share of m_Offset the screen fit's FixPixel calls for (again on each call).
    void Apply();
    /// The share (0 … 1 on each axis) of the offset for a FixPixel; 0 on an axis the layout cannot grow.
    static engine::Vec2 Share(engine::Vec2 fixPixel);
    /// Disables the component.
    void DisposeObject() override { SetEnabled(false); }

protected:
    void Start() override;
};

}
