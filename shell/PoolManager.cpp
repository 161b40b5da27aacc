#include "shell/PoolManager.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void PoolManager::Initialization(kTAG tag)
{
    auto* scene = GetScene();
    engine::Node* node = scene ? scene->FindWithTag(engine::EnumName(tag)) : nullptr;
    if (!node)
        engine::Log::Error("GameManager::SetUIRootTag - not found tag {}", engine::EnumName(tag));
    m_DefaultParent = node;
    // Copies are made under the pool's own node and take its layer, as a template takes the layer of
    // the node it is built under: on the default parent's layer they are seen by the camera that draws
    // and touches the screens they are popped into. Templates that name a layer keep it.
    if (node && GetNode())
        GetNode()->SetLayer(node->Layer());
}

void PoolManager::Create(const TypeKey& key, std::string source, const engine::Json& prefabObject, int count)
{
    if (Find(key))
        return;
    std::unique_ptr<PoolObjects> pool = prefabObject.is_null()
        ? std::make_unique<PoolObjects>(std::move(source), GetNode())
        : std::make_unique<PoolObjects>(prefabObject, std::move(source), GetNode());
    pool->Fill(count);
    m_DicObject.emplace(key.Index(), std::move(pool));
}

PoolObjects* PoolManager::Find(const TypeKey& key) const
{
    auto it = m_DicObject.find(key.Index());
    return it == m_DicObject.end() ? nullptr : it->second.get();
}

SObject* PoolManager::Pop(const TypeKey& key, engine::Node* parent)
{
    PoolObjects* pool = Find(key);
    if (!pool) {
        engine::Log::Error("PoolManager::Pop - Not found key {}", key.Name());
        return nullptr;
    }
    if (!parent)
        parent = m_DefaultParent.Get();
    if (!parent && GetScene())
        parent = &GetScene()->Root();
    return pool->Pop(parent);
}

void PoolManager::Push(const TypeKey& key, const std::vector<SObject*>& objects)
{
    PoolObjects* pool = Find(key);
    if (!pool) {
        engine::Log::Error("PoolManager::Push - Not found key {}", key.Name());
        return;
    }
    for (SObject* obj : objects)
        pool->Push(obj);
}

void PoolManager::Clear(const TypeKey& key)
{
    auto it = m_DicObject.find(key.Index());
    if (it == m_DicObject.end()) {
        engine::Log::Error("PoolManager::Clear - Not found key {}", key.Name());
        return;
    }
    it->second->Clear();
    m_DicObject.erase(it);
}

void PoolManager::Clear()
{
    for (auto& [key, pool] : m_DicObject)
        pool->Clear();
    m_DicObject.clear();
}

void PoolManager::DisposeObject()
{
    Clear();
    m_DefaultParent.Reset();
    SingletonSceneObject::DisposeObject();
}

QUILL_REGISTER_COMPONENT(PoolManager)

}
