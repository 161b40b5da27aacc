/*
 * Keeps one pool of effects per picture name and uses the node's name as the way back. Create has
 * to run before Pop for a name. Pop writes that name on the node, and Push, reached through the
 * effect's DisposeObject, reads it to find the pool, so renaming a popped node breaks its return.
 */
#include "story_engine/VNParticleManager.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include <vector>

namespace game {

QUILL_REGISTER_COMPONENT(VNParticleObject)
QUILL_REGISTER_COMPONENT(VNParticleManager)

void VNParticleObject::DisposeObject()
{
    if (auto* manager = VNParticleManager::Instance())
        manager->Push(this);
}

void VNParticleObject::OnDisable()
{
    std::vector<engine::ParticleSystem*> systems;
    GetNode()->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (auto* system : systems)
        system->Clear();
}

void VNParticleManager::Create(const VNBackgroundParticleData& data, int count)
{
    // Without this check a repeated name would build and fill a second pool for nothing, since
    // emplace keeps the existing entry.
    if (HasKey(data.IMAGE_NAME))
        return;
    auto pool = std::make_unique<PoolObjects>(data.PREFAB, GetNode());
    pool->Fill(count);
    m_DicObject.emplace(data.IMAGE_NAME, std::move(pool));
}

SObject* VNParticleManager::Pop(std::string_view name, engine::Node* parent)
{
    auto it = m_DicObject.find(name);
    if (it == m_DicObject.end()) {
        engine::Log::Error("VNParticleManager::Pop - Not found key {}", name);
        return nullptr;
    }
    SObject* obj = it->second->Pop(parent);
    // A pool can give no object, so the name is set only on a real one.
    if (obj)
        obj->GetNode()->SetName(std::string(name));
    return obj;
}

void VNParticleManager::Push(SObject* obj)
{
    if (!obj)
        return;
    const std::string& name = obj->GetNode()->Name();
    auto it = m_DicObject.find(name);
    if (it == m_DicObject.end()) {
        engine::Log::Error("VNParticleManager::Push - Not found key {}", name);
        return;
    }
    it->second->Push(obj);
}

void VNParticleManager::Clear()
{
    for (auto& [name, pool] : m_DicObject)
        pool->Clear();
    m_DicObject.clear();
}

size_t VNParticleManager::IdleCount(std::string_view name) const
{
    auto it = m_DicObject.find(name);
    return it == m_DicObject.end() ? 0 : it->second->IdleCount();
}

void VNParticleManager::DisposeObject()
{
    // The pools are emptied before the base disposal, while the node handed to them in Create is
    // still there.
    Clear();
    SingletonSceneObject::DisposeObject();
}

}
