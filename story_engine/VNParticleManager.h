#pragma once
// VNParticleManager: pools of background particle effects by name, so that a background that comes
// back does not build its snow or rain anew. Pools live as long as the manager (across episodes) until
// Clear. VNParticleObject is the pooled effect: disposing it gives it back to the pool named like its
// node, which Pop sets to the pool's name.
#include "shell/PoolObjects.h"
#include "shell/SingletonSceneObject.h"
#include "story_engine/VNBackgroundParticleData.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// The root of a pooled background particle effect. Hidden in its pool, its particles are dropped so
/// that the next showing starts fresh.
class VNParticleObject : public SObject {
    QUILL_CLASS(VNParticleObject, SObject)
public:
    /// Back to the particle manager's pool of its name.
    void DisposeObject() override;

protected:
    void OnDisable() override;
};

class VNParticleManager : public SingletonSceneObject<VNParticleManager> {
    QUILL_CLASS(VNParticleManager, SingletonSceneObject<VNParticleManager>)
public:
    /// Makes the pool `data.IMAGE_NAME` with `count` copies of `data.PREFAB` under the manager's node;
    /// an existing pool of that name is kept as it is.
    void Create(const VNBackgroundParticleData& data, int count);
    bool HasKey(std::string_view name) const { return m_DicObject.find(name) != m_DicObject.end(); }
    /// An effect of the pool `name` under `parent`, named `name`, still hidden; none (and an error)
    /// without such a pool or when its template gives nothing.
    SObject* Pop(std::string_view name, engine::Node* parent);
    /// Gives an effect back to the pool named like its node; nothing for none.
    void Push(SObject* obj);
    /// Destroys every pool's idle effects and forgets the pools.
    void Clear();
    /// Idle effects of a pool (0 without one).
    size_t IdleCount(std::string_view name) const;

    /// Clear, then the singleton's own disposal.
    void DisposeObject() override;

private:
    std::map<std::string, std::unique_ptr<PoolObjects>, std::less<>> m_DicObject;
};

}
