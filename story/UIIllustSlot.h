#pragma once
// UIIllustSlot: the game's illustration slot. A cut scene dims what lies behind it (the shadow
// curtain), and a tap on the illustration completes what runs or advances the story, as a tap on the
// story screen does. A pooled object, as the engine's slot.
#include "engine/ui/BoxCollider.h"
#include "engine/ui/PointerReceiver.h"
#include "story_engine/UIBaseIllustSlot.h"

namespace game {

class UIIllustSlot : public UIBaseIllustSlot, public engine::PointerReceiver {
    QUILL_CLASS(UIIllustSlot, UIBaseIllustSlot)
    QUILL_FIELDS(m_BoxCollider)
public:
    engine::Ref<engine::BoxCollider> m_BoxCollider;

    void UpdateUI(const VNIllustData& data) override;
    /// Hides the curtain, then returns to the pool.
    void DisposeObject() override;
    /// A tap: nothing in auto-play; completes a running direction; else the next step, or the end
    /// of the episode when there is none.
    void OnTouchIllust();
    void OnPointerClick(const engine::PointerEvent&) override { OnTouchIllust(); }

    /// An open slot's collider is under the pointer (its own tap handles the touch then).
    static bool IsUnderPointer();
};

}
