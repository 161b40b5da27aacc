#include "story_engine/UIBaseVNLayer.h"
#include "engine/scene/Node.h"
#include <utility>

namespace game {

void UIBaseVNLayer::SetEnableDirection(bool enable)
{
    if (!enable)
        OnFinishDirectionEvent.Raise();
    m_IsEnableDirection = enable;
}

bool UIBaseVNLayer::IsEnableDirection() const
{
    auto* node = CacheGameObject();
    return m_IsEnableDirection && node && node->ActiveSelf();
}

void UIBaseVNLayer::StopVNCoroutine()
{
    if (m_Coroutine)
        StopTask(std::exchange(m_Coroutine, {}));
}

void UIBaseVNLayer::StartVNCoroutine(engine::Task routine)
{
    StopVNCoroutine();
    // The routine runs to its first wait inside StartTask and may finish there; only a routine
    // still running keeps its handle.
    auto handle = StartTask(std::move(routine));
    if (IsTaskRunning(handle))
        m_Coroutine = handle;
}

void UIBaseVNLayer::UpdateEndCallback(std::function<void()> callback) { m_EndCallback = std::move(callback); }

void UIBaseVNLayer::ExecuteEndCallback()
{
    // Moved out first: the callback usually starts the next stage, which may store a new callback.
    if (auto callback = std::exchange(m_EndCallback, nullptr))
        callback();
}

void UIBaseVNLayer::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
    IsTopCheckable = false;
}

}
