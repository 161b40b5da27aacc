#include "story_engine/UIBaseCharacter.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PoolManager.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UIBaseCharacter)

void UIBaseCharacter::Initialization()
{
    UIBaseVNLayer::Initialization();
    // A layer without a slot template (a stand-in of tests) makes no pool, so that a real layer opened
    // later still makes its own; taking a slot without a pool is logged by the pool manager.
    auto* pool = PoolManager::Instance();
    if (pool && !m_PathOfCharacterPrefab.empty() && !pool->HasKey<UIBaseCharacterSlot>())
        pool->Create<UIBaseCharacterSlot>(m_PathOfCharacterPrefab, 1);
}

void UIBaseCharacter::UpdateUI(VNCharacterList& data, int nameCode, std::function<void()> endCallback)
{
    UpdateEndCallback(std::move(endCallback));
    if (data.empty()) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    ReturnSlots();
    Show();
    const int baseDepth = m_PanelOfCharacter ? m_PanelOfCharacter->Depth() : 0;
    auto* pool = PoolManager::Instance();
    int n = 1;
    for (const auto& character : data) {
        auto* slot = pool ? pool->Pop<UIBaseCharacterSlot>(CacheGameObject()) : nullptr;
        if (!slot)
            continue;   // the pool has logged what is missing
        slot->UpdateUI(character, baseDepth + n++);
        m_List.push_back(slot);
    }
    StartVNCoroutine(WatchSlots());
}

engine::Task UIBaseCharacter::WatchSlots()
{
    while (std::any_of(m_List.begin(), m_List.end(), [](UIBaseCharacterSlot* s) { return s->IsProgress(); }))
        co_await engine::NextFrame {};
    // Forgotten before the callback, which may start the next step on this layer.
    ForgetVNCoroutine();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseCharacter::FinishDirection()
{
    if (!EnableDirection())
        return;
    StopVNCoroutine();
    for (auto* slot : m_List)
        slot->FinishDirection();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseCharacter::Hide()
{
    UIBaseVNLayer::Hide();
    ReturnSlots();
}

void UIBaseCharacter::DisposeObject()
{
    ReturnSlots();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseCharacter::ReturnSlots()
{
    GameManager::DisposeObjectList(&m_List);
    if (auto* scene = engine::Scene::Current())
        scene->RequestUnloadUnusedAssets();
}

}
