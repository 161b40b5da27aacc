#pragma once
// UIEnding: the ending selection, pushed from the lobby when the next episode is an ending. One slot
// per ending (placed in the template with its type), enabled when its condition is met.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "shell/SLayer.h"
#include <string_view>
#include <vector>

namespace game {

class UIEndingSlot;

class UIEnding : public SLayer {
    QUILL_CLASS(UIEnding, SLayer)
    QUILL_FIELDS(m_EndingSlots)
    QUILL_METHODS(OnEscapeEvent)
public:
    /// The atlas of the ending pictures ("<DIRECTION_FILE>_OPEN" / "_CLOSE").
    static constexpr std::string_view kATLAS = "Atlases/Ending";

    std::vector<engine::Ref<UIEndingSlot>> m_EndingSlots;

    /// Updates every slot.
    void Initialization() override;
    void UpdateUI();
    /// Sound CANCEL; closes the screen.
    void OnEscapeEvent() override;
};

}
