#include "screens/UILobbyPackageIcon.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/UtilManager.h"

namespace game {

void UILobbyPackageIcon::OnTouch()
{
    // The address comes from the layout; anything but a web page is refused so that a mistyped layout
    // cannot hand a local file or a command scheme to the system's opener.
    if (!m_URL.starts_with("https://") && !m_URL.starts_with("http://")) {
        engine::Log::Error("UILobbyPackageIcon::OnTouch - {}: no web address to open (\"{}\")", GetNode()->Name(), m_URL);
        return;
    }
    UtilManager::Instance()->OpenURL(m_URL);
}

QUILL_REGISTER_COMPONENT(UILobbyPackageIcon)

}
