#include "shell/UITouchEffect.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/PoolManager.h"

namespace game {

void UITouchEffect::Awake()
{
    if (m_ParticleSystem.IsNull())
        m_ParticleSystem = GetNode()->GetComponentInChildren<engine::ParticleSystem>(true);
    if (m_ParticleSystem.IsNull())
        engine::Log::Error("UITouchEffect - {} has no particle system; it returns to its pool at once", GetNode()->Path());
}

void UITouchEffect::DisposeObject()
{
    if (auto* pool = PoolManager::Instance())
        pool->Push<UITouchEffect>(this);
}

void UITouchEffect::Update()
{
    engine::ParticleSystem* particles = m_ParticleSystem.Get();
    if (!particles || !particles->IsPlaying())
        DisposeObject();
}

void UITouchEffect::OnDisable()
{
    // The particle system keeps living dots across a replay; a pooled copy must not bring the dots
    // of its last touch (or of the pool's first showing) to the next one.
    if (engine::ParticleSystem* particles = m_ParticleSystem.Get())
        particles->Clear();
}

QUILL_REGISTER_COMPONENT(UITouchEffect)

}
