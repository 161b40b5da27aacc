#pragma once
// UIAccountLink: the account-link popup of the settings, for a guest. Google links the guest account
// to the platform account; the outcome is decided on the frame after the link answers: a failure
// shows a popup and changes nothing, a success saves the Google login type, closes the popup and tells
// the settings to refresh their account button.
#include "engine/tasks/Task.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Grid.h"
#include "shell/SLayer.h"

namespace game {

class UIAccountLink : public SLayer {
    QUILL_CLASS(UIAccountLink, SLayer)
    QUILL_FIELDS(m_Grid, m_RootOfGoogle)
    QUILL_METHODS(OnTouchGoogle)
public:
    static constexpr int32_t kTEXT_LINK_FAILED = 1091;

    engine::Ref<engine::Grid> m_Grid;
    engine::Ref<engine::Node> m_RootOfGoogle;

    void Initialization() override;
    void OnTouchGoogle();
    void OnEscapeEvent() override;

private:
    engine::Task DecideNextFrame();

    bool m_IsSuccess { false };
};

}
