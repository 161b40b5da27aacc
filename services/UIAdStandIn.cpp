#include "services/UIAdStandIn.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "text/TextManager.h"
#include <algorithm>

namespace game {

void UIAdStandIn::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
    if (engine::Label* title = m_LabelOfTitle.Get())
        title->SetText(TextManager::Instance().GetLocalText(kTEXT_TITLE));
}

void UIAdStandIn::Play(bool watched, std::function<void()> ended)
{
    m_IsWatched = watched;
    m_Ended = std::move(ended);
    m_Time = 0;
    m_IsPlaying = true;
}

void UIAdStandIn::Update()
{
    if (!m_IsPlaying)
        return;
    // Real time: an advertisement plays on whatever the story's clock does.
    m_Time += engine::Time::UnscaledDeltaTime();
    const float end = m_Duration * (m_IsWatched ? 1.f : std::clamp(m_CloseAt, 0.f, 1.f));
    if (engine::Widget* bar = m_WidgetOfProgress.Get())
        bar->SetSize(m_Duration > 0 ? m_ProgressWidth * std::min(m_Time / m_Duration, 1.f) : m_ProgressWidth, bar->Height());
    if (m_Time < end)
        return;
    m_IsPlaying = false;
    // The caller's reaction may open screens of its own: it runs once this one is closed.
    auto ended = std::move(m_Ended);
    SetDisposeCallback(std::move(ended));
    GameManager::Instance()->Pop(this);
}

QUILL_REGISTER_COMPONENT(UIAdStandIn)

}
