/*
 * Gives layers their default flags, depth and one-shot dispose callback. Showing or hiding a layer
 * changes the node first and then has GameManager re-check the top layer, so the check sees the
 * new state.
 */
#include "shell/SLayer.h"
#include "shell/GameManager.h"
#include "engine/templates/ComponentRegistry.h"
#include <utility>

namespace game {

void SLayer::Initialization()
{
    IsEscapeEvent = true;
    IsTopCheckable = true;
    UpdateDepth();
}

void SLayer::SetDisposeCallback(std::function<void()> callback) { m_ActionOfDispose = std::move(callback); }

void SLayer::DisposeObject()
{
    // Moved out first: the callback may open or close layers, even this one again.
    if (auto action = std::exchange(m_ActionOfDispose, nullptr))
        action();
}

void SLayer::Show()
{
    SObject::Show();
    if (auto* gm = GameManager::Instance())
        gm->CheckTopLayer();
}

void SLayer::Hide()
{
    SObject::Hide();
    if (auto* gm = GameManager::Instance())
        gm->CheckTopLayer();
}

void SLayer::UpdateDepth()
{
    auto* node = CacheGameObject();
    // Without a node or panel, m_Panel becomes null and Depth keeps its last value.
    m_Panel = node ? node->GetComponent<engine::Panel>() : nullptr;
    if (m_Panel)
        Depth = m_Panel->Depth();
}

QUILL_REGISTER_COMPONENT(SLayer)

}
