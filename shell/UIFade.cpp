#include "shell/UIFade.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include <algorithm>

namespace game {

void UIFade::Initialization()
{
    SLayer::Initialization();
    if (m_SpriteBG.IsNull())
        engine::Log::Error("UIFade - {} has no background to fade", GetNode()->Path());
    else
        m_SpriteBG->SetAlpha(0);
    m_Time = 0;
}

void UIFade::Update()
{
    // Unscaled: the fade that ends a story must finish even while the story's time is paused.
    m_Time += engine::Time::UnscaledDeltaTime();
    float alpha = m_FadeTime > 0 ? std::min(m_Time / m_FadeTime, 1.f) : 1.f;
    if (engine::Widget* bg = m_SpriteBG.Get())
        bg->SetAlpha(alpha);
    if (alpha >= 1)
        GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UIFade)

}
