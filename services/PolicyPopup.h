#pragma once
// PolicyPopup: the game's own privacy-policy popup, as the platform's consent flow (PrivacyAndroid)
// opens it. The popup is a screen built elsewhere; the game's assembly installs the one that opens it
// (Installed<PolicyPopup>). While none is, the flow goes on unanswered, with an error.
#include <functional>

namespace game {

class PolicyPopup {
public:
    virtual ~PolicyPopup() = default;

    /// Opens the policy popup and runs `onAgreed` after the player agreed.
    virtual void Open(std::function<void()> onAgreed) = 0;
};

}
