#pragma once
// UITouchEffect: the pooled feedback played where a finger is lifted. Its particle system plays when
// the pool shows it (m_PlayOnEnable in the template); once the burst has ended and its last particle
// has faded, the effect returns itself to its pool.
#include "engine/core/Ref.h"
#include "engine/templates/RefCodec.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/SObject.h"

namespace game {

class UITouchEffect : public SObject {
    QUILL_CLASS(UITouchEffect, SObject)
    QUILL_FIELDS(m_ParticleSystem)
public:
    /// The burst; when the template leaves it unset, the first one on this node or below.
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;

    /// Back to the pool of UITouchEffect.
    void DisposeObject() override;

protected:
    void Awake() override;
    void Update() override;
    /// Hidden in the pool: its dots are dropped, so the next touch shows one fresh burst.
    void OnDisable() override;
};

}
