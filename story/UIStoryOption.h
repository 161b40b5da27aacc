#pragma once
// UIStoryOption: the bar over an episode — leave (with bundle content), skip (from the second
// play-through on), auto-play with its mark, and the log. Pushed when an episode is entered and
// popped when it ends. The back key is the leave button.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "shell/SLayer.h"

namespace game {

class UIStoryOption : public SLayer {
    QUILL_CLASS(UIStoryOption, SLayer)
    QUILL_FIELDS(m_RootOfEscapeButton, m_RootOfSkip, m_RootOfAutoMark)
    QUILL_METHODS(OnTouchSkip, OnTouchAuto, OnTouchLog, OnTouchEscape)
public:
    QUILL_NESTED_ENUM_VALUES(kNOTIFY, (RefreshAuto, 0))
    /// The bundle text of the leave question.
    static constexpr int32_t kTEXT_LEAVE_EPISODE = 1500;

    engine::Ref<engine::Node> m_RootOfEscapeButton;
    engine::Ref<engine::Node> m_RootOfSkip;
    engine::Ref<engine::Node> m_RootOfAutoMark;

    void Initialization() override;
    /// The auto mark shows while auto-play is on.
    void RefreshAuto();
    void Notify(const engine::EnumCode& code) override;
    /// Leave: asks first; yes gives the episode up. Nothing with resource-folder content.
    void OnEscapeEvent() override;
    void OnTouchEscape() { OnEscapeEvent(); }
    void OnTouchSkip();
    /// Auto-play between off and Fast.
    void OnTouchAuto();
    void OnTouchLog();
};

}
