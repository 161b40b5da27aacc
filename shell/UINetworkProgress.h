#pragma once
// UINetworkProgress: the game's network overlay (see UIBaseNetworkProgress), with a turning spinner.
#include "shell/UIBaseNetworkProgress.h"

namespace game {

class UINetworkProgress : public UIBaseNetworkProgress {
    QUILL_CLASS(UINetworkProgress, UIBaseNetworkProgress)
    QUILL_FIELDS(m_Spinner, kSPIN_SPEED)
public:
    /// The node that turns (inside m_Root); m_Root itself when unset.
    engine::Ref<engine::Node> m_Spinner;
    /// Degrees per second the spinner turns (clockwise).
    float kSPIN_SPEED { 360 };

protected:
    void Update() override;

private:
    float m_Turn { 0 };
};

}
