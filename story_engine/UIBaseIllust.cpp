/*
 * Shows a step's illustrations in pooled slots that stay in m_List across steps. UpdateUI reuses
 * or adds slots and starts WatchRoutine, which polls them; that routine or FinishDirection then
 * ends the step, emptying the layer first if it held a clip.
 */
#include "story_engine/UIBaseIllust.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseIllust)

void UIBaseIllust::Initialization()
{
    UIBaseVNLayer::Initialization();
    if (!m_PathOfIllustPrefab.empty())
        PoolManager::Instance()->Create<UIBaseIllustSlot>(m_PathOfIllustPrefab, 1);
}

void UIBaseIllust::ReturnSlots() { GameManager::DisposeObjectList(&m_List); }

void UIBaseIllust::DisposeObject()
{
    StopVNCoroutine();
    ReturnSlots();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseIllust::UpdateUI(VNIllustList& data, std::function<void()> endCallback)
{
    UpdateEndCallback(std::move(endCallback));
    StopVNCoroutine();
    if (data.empty()) {
        Hide();
        ReturnSlots();
        // Called last, so whatever the callback starts finds the layer already hidden and empty.
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    Show();
    for (const VNIllustData& illust : data) {
        auto it = std::find_if(m_List.begin(), m_List.end(), [&](auto& slot) { return slot && slot->IsSame(illust.IMAGE_NAME); });
        UIBaseIllustSlot* slot = it != m_List.end() ? it->Get() : PoolManager::Instance()->Pop<UIBaseIllustSlot>(CacheTransform());
        if (!slot)
            continue;
        // Tested before emplace_back, which may invalidate the iterator.
        if (it == m_List.end())
            m_List.emplace_back(slot);
        slot->UpdateUI(illust);
    }
    StartVNCoroutine(WatchRoutine());
}

engine::Task UIBaseIllust::WatchRoutine()
{
    while (std::any_of(m_List.begin(), m_List.end(), [](auto& slot) { return slot && slot->IsProgress(); }))
        co_await engine::NextFrame {};
    // The routine is still running here, so it lets go of its own handle before the callback,
    // which may start a new step and call StopVNCoroutine.
    ForgetVNCoroutine();
    CheckVideo();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseIllust::CheckVideo()
{
    if (std::any_of(m_List.begin(), m_List.end(), [](auto& slot) { return slot && slot->IsVideo(); })) {
        ReturnSlots();
        Hide();
    }
}

void UIBaseIllust::FinishDirection()
{
    if (!IsEnableDirection())
        return;
    // One clip is enough to refuse the skip for the still pictures beside it too.
    if (std::any_of(m_List.begin(), m_List.end(), [](auto& slot) { return slot && slot->IsVideo(); }))
        return;
    StopVNCoroutine();
    for (auto& slot : m_List)
        if (slot)
            slot->FinishDirection();
    CheckVideo();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

}
