/*
 * Sets the label's text once in Awake from the table m_Type selects, then destroys the component
 * even without a label. The table must be loaded by then.
 */
#include "text/TextInitializer.h"
#include "engine/templates/ComponentRegistry.h"
#include "text/TextManager.h"

namespace game {

void TextInitializer::Awake()
{
    if (m_Label) {
        if (m_Type == kTYPE::Local)
            m_Label->SetText(TextManager::Instance().GetLocalText(m_TextCode));
        else if (m_Type == kTYPE::Bundle)
            m_Label->SetText(TextManager::Instance().GetBundleText(m_TextCode));
    }
    Destroy();
}

QUILL_REGISTER_COMPONENT(TextInitializer)

}
