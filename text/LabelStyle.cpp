/*
 * Pushes the stored colours, effect and spacing into a label through three setters.
 */
#include "text/LabelStyle.h"

namespace game {

void LabelStyle::ApplyStyle(engine::Label& label) const
{
    label.SetColor(m_LabelTextColor);
    label.SetEffect(m_LabelEffect, m_LabelEffectColor);
    label.SetSpacing(m_LableEffectSpacing.x, m_LableEffectSpacing.y);
}

}
