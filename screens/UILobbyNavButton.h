#pragma once
// UILobbyNavButton: one button of the lobby's navigation bar — its selected and unselected looks, a
// badge and a lock overlay (either may be absent). The room and gallery buttons stay locked until the
// episode named by the value table is cleared.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "screens/LobbyRules.h"
#include "shell/SObject.h"
#include <cstdint>

namespace game {

class UILobbyNavButton : public SObject {
    QUILL_CLASS(UILobbyNavButton, SObject)
    QUILL_FIELDS(m_RootOfEnableButton, m_RootOfDisableButton, m_RootOfNew, m_RootOfLock)
    QUILL_METHODS(OnTouch)
public:
    static constexpr int32_t kROOM_UNLOCK_INDEX = 30032;
    static constexpr int32_t kGALLERY_UNLOCK_INDEX = 30033;
    static constexpr int32_t kLOCK_TOAST_FORMAT = 5001;

    engine::Ref<engine::Node> m_RootOfEnableButton;
    engine::Ref<engine::Node> m_RootOfDisableButton;
    engine::Ref<engine::Node> m_RootOfNew;
    engine::Ref<engine::Node> m_RootOfLock;
    lobby::kPAGE m_ButtonType { lobby::kPAGE::Lobby };
    bool m_IsUnLock { true };

    void Initialization(lobby::kPAGE buttonType);
    /// Locked: the locked toast; otherwise the bar shows this button's page.
    void OnTouch();
    /// The selected (true) or unselected look.
    void UpdateEnable(bool isEnable);
    /// Works out whether the button is unlocked now, shows the lock overlay, and answers it.
    bool UpdateUnLock();
    /// The badge: new illustrations (gallery), a finished mission (mission); hidden on other buttons.
    void UpdateNewSomething();
    void ShowLockedToast();
    void DisposeObject() override { }
};

}
