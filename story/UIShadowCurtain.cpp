/*
 * Keeps a dimming layer away from the back key and the top-layer choice, and moves its panel to a
 * given depth before re-sorting it.
 */
#include "story/UIShadowCurtain.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"

namespace game {

void UIShadowCurtain::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
    IsTopCheckable = false;
    UpdateDepth();
}

void UIShadowCurtain::UpdateUI(int depth)
{
    if (m_Panel)
        m_Panel->SetDepth(depth);
    UpdateDepth();
    if (auto* gm = GameManager::Instance())
        gm->CheckTopLayer();
}

QUILL_REGISTER_COMPONENT(UIShadowCurtain)

}
