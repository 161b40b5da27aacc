#pragma once
// MailLinks: what the mail box and its mail popups tell or ask outside themselves — the top bar's mail
// dots after the list changed, the room information screen when a mail popup closes, the system
// browser for a claimed mail's link, and where gained items are shown. The game's assembly installs
// the one that answers (Installed<MailLinks>); while none is, nothing is told, no link opens and the
// gained items go to the item popup.
#include "data/CommonData.h"
#include <queue>
#include <string>

namespace game {

class MailLinks {
public:
    virtual ~MailLinks() = default;

    /// After every refresh of the list, when mails may have been opened, claimed or deleted (the top
    /// bar's mail dots follow HasNotObtainMail).
    virtual void MailChanged() = 0;
    /// Each time a mail popup closes (the room information screen refreshes its mail marks).
    virtual void MailPopupClosed() = 0;
    /// Opens a claimed mail's OPEN_URL in the system browser.
    virtual void OpenURL(const std::string& url) = 0;
    /// Shows the items a claim gained (the item popup).
    virtual void ShowGainedItems(std::queue<ItemQtyData> items) = 0;
};

}
