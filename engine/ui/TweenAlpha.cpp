/*
 * Blends between two alphas by the eased value and sets the result on the node: from 1 to 0, an
 * eased 0.25 gives 0.75.
 */
#include "engine/ui/TweenAlpha.h"
#include "engine/scene/Node.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

QUILL_REGISTER_COMPONENT(TweenAlpha)

void TweenAlpha::Apply(float eased)
{
    Node* node = GetNode();
    if (!node)
        return;
    float a = m_From + (m_To - m_From) * eased;
    if (Widget* w = node->GetComponent<Widget>())
        w->SetAlpha(a);
    else if (Panel* p = node->GetComponent<Panel>())
        p->SetAlpha(a);
}

}
