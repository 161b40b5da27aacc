#include "shell/PopupText.h"
#include "text/TextManager.h"

namespace game {

std::string PopupText::Resolve() const
{
    switch (m_Source) {
    case Source::Local: return TextManager::Instance().GetLocalText(m_Code);
    case Source::Bundle: return TextManager::Instance().GetBundleText(m_Code);
    case Source::Given: break;
    }
    return m_Text;
}

}
