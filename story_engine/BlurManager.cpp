/*
 * Tracks the registered backdrops and tells their handlers when the top one changes. BlurAdd puts
 * its check off to the next frame and BlurRemove checks at once; both end in CheckTopBlur, which
 * compares GetTopBlur with the remembered m_TopBlur. The listener list and s_Handlers are static
 * while the backdrop list belongs to the instance, so DisposeObject has to take the handlers out
 * itself.
 */
#include "story_engine/BlurManager.h"
#include "engine/templates/ComponentRegistry.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(BlurManager)

void BlurManager::BlurAdd(TopBlurCheckable* blur, const BlurHandler& action)
{
    if (!blur || std::find(m_ListOfBlur.begin(), m_ListOfBlur.end(), blur) != m_ListOfBlur.end())
        return;
    auto id = OnChangeTopBlur.Add(action);
    s_Handlers.emplace_back(action, id);
    m_ListOfBlur.emplace_back(blur);
    StartTask(DelayedCheck());
}

engine::Task BlurManager::DelayedCheck()
{
    co_await engine::NextFrame {};
    CheckTopBlur();
}

void BlurManager::BlurRemove(TopBlurCheckable* blur, const BlurHandler& action)
{
    // The listener list removes by id, so the id is found through the equal handler that BlurAdd
    // stored beside it.
    auto handler = std::find_if(s_Handlers.begin(), s_Handlers.end(), [&](auto& entry) { return entry.first == action; });
    if (handler != s_Handlers.end()) {
        OnChangeTopBlur.Remove(handler->second);
        s_Handlers.erase(handler);
    }
    // Backdrops destroyed without unregistering leave null entries; they go with any removal.
    std::erase_if(m_ListOfBlur, [blur](auto& entry) { return entry.IsNull() || entry == blur; });
    CheckTopBlur();
}

TopBlurCheckable* BlurManager::GetTopBlur() const
{
    TopBlurCheckable* top = nullptr;
    for (auto& entry : m_ListOfBlur) {
        TopBlurCheckable* blur = entry.Get();
        if (!blur || !blur->IsParentLayerActive())
            continue;
        // The strict comparison keeps the earlier entry on a tie: depths 5, 9, 9 give the first 9.
        if (!top || blur->GetParentLayerDepth() > top->GetParentLayerDepth())
            top = blur;
    }
    return top;
}

void BlurManager::CheckTopBlur()
{
    if (!OnChangeTopBlur.HasListeners())
        return;
    TopBlurCheckable* top = GetTopBlur();
    if (m_TopBlur == top)
        return;
    m_TopBlur = top;
    OnChangeTopBlur.Raise(top);
}

void BlurManager::DisposeObject()
{
    for (auto& [handler, id] : s_Handlers)
        OnChangeTopBlur.Remove(id);
    s_Handlers.clear();
    m_ListOfBlur.clear();
    m_TopBlur.Reset();
    SingletonSceneObject::DisposeObject();
}

}
