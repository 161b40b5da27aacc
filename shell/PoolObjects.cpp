#include "shell/PoolObjects.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include <algorithm>

namespace game {

namespace {

/// Moves `node` and its descendants that share its layer `from` to `to`; parts on a layer of their own
/// (named by their template) keep it.
void MoveToLayer(engine::Node& node, int from, int to)
{
    if (node.Layer() == from)
        node.SetLayer(to);
    for (const auto& child : node.Children())
        MoveToLayer(*child, from, to);
}

}

PoolObjects::PoolObjects(std::string prefabPath, engine::Node* parent)
    : m_PrefabPath(std::move(prefabPath)), m_Parent(parent) { }

PoolObjects::PoolObjects(engine::Json prefabObject, std::string name, engine::Node* parent)
    : m_PrefabPath(std::move(name)), m_PrefabObject(std::move(prefabObject)), m_Parent(parent) { }

bool PoolObjects::MakeCopy()
{
    engine::Node* parent = m_Parent.Get();
    if (!parent)
        return false;
    engine::Node* node = nullptr;
    if (m_PrefabObject) {
        if (auto tree = engine::TemplateLoader::InstantiateFromJson(*m_PrefabObject, m_PrefabPath))
            node = parent->AdoptChild(std::move(tree));
    } else {
        node = engine::TemplateLoader::Instantiate(m_PrefabPath, parent);
    }
    if (!node)
        return false;
    m_TemplateNamesLayer = node->Layer() != parent->Layer();
    auto* obj = node->GetComponent<SObject>();
    if (!obj) {
        engine::Log::Error("PoolObjects - {} has no SObject component", m_PrefabPath);
        node->Destroy();
        return false;
    }
    obj->Hide();
    m_Queue.emplace_back(obj);
    return true;
}

void PoolObjects::Fill(int count)
{
    for (int i = 0; i < count; ++i)
        if (!MakeCopy())
            return;
}

SObject* PoolObjects::Pop(engine::Node* parent)
{
    // Idle objects destroyed behind the pool's back (with their parent, say) are skipped.
    while (!m_Queue.empty() && !m_Queue.front())
        m_Queue.pop_front();
    if (m_Queue.empty() && !MakeCopy())
        return nullptr;
    SObject* obj = m_Queue.front().Get();
    m_Queue.pop_front();
    engine::Node* node = obj->GetNode();
    node->SetParent(parent);
    // A copy takes the layer of the screen it joins, to be drawn and touched through that screen's
    // camera; a template that names its layer keeps it.
    if (parent && !m_TemplateNamesLayer)
        MoveToLayer(*node, node->Layer(), parent->Layer());
    node->SetLocalPosition({ 0, 0, 0 });
    node->SetLocalScale({ 1, 1, 1 });
    node->SetLocalEuler({ 0, 0, 0 });
    return obj;
}

void PoolObjects::Push(SObject* obj)
{
    if (!obj)
        return;
    if (std::find(m_Queue.begin(), m_Queue.end(), obj) != m_Queue.end()) {
        engine::Log::Warning("PoolObjects::Push - {} is already idle", m_PrefabPath);
        return;
    }
    obj->Hide();
    if (engine::Node* parent = m_Parent.Get())
        obj->GetNode()->SetParent(parent);
    m_Queue.emplace_back(obj);
}

void PoolObjects::Clear()
{
    for (auto& ref : m_Queue)
        if (SObject* obj = ref.Get())
            obj->GetNode()->Destroy();
    m_Queue.clear();
}

}
