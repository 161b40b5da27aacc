#pragma once
// UIFavorEffect: the favour gauge that a choice's favour reward plays: the character's face beside a
// gauge filling from the favour already committed to that plus this choice's gain, with hearts whose
// number grows with the gain. Pops itself when the gauge is full.
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/templates/RefCodec.h"
#include "engine/ui/Sprite.h"
#include "shell/SLayer.h"
#include <functional>

namespace game {

class UIFavorEffect : public SLayer {
    QUILL_CLASS(UIFavorEffect, SLayer)
    QUILL_FIELDS(m_SpriteOfGauge, m_SpriteOfFace, m_Particle, m_ParticlePlayTime)
public:
    static constexpr int32_t kPARTICLE_COUNT_SMALL = 3;
    static constexpr int32_t kPARTICLE_COUNT_MIDDLE = 8;
    static constexpr int32_t kPARTICLE_COUNT_BIG = 15;
    static constexpr float kFILL_AMOUNT_MIN = 0.05f;

    /// A filled sprite.
    engine::Ref<engine::Sprite> m_SpriteOfGauge;
    engine::Ref<engine::Sprite> m_SpriteOfFace;
    engine::Ref<engine::ParticleSystem> m_Particle;
    /// How long the hearts play, which is how long the gauge fills.
    float m_ParticlePlayTime { 1.5f };
    int32_t m_CharacterIndex { 0 };
    float m_StartFillAmount { 0 };
    float m_EndFillAmount { 0 };
    float m_Time { 0 };

    /// Pushes the effect, plays its sound and starts it for `characterIndex` gaining `addFavorValue`.
    /// `disposed` runs once the effect has closed (at once when it cannot open); a gain while an effect
    /// still plays restarts that one, and both callbacks run when it closes. `isGainCommitted`: the gain
    /// is already in the committed favour (a gift), so the gauge fills up to it rather than past it.
    static void ShowEffect(int32_t characterIndex, int32_t addFavorValue, std::function<void()> disposed = {}, bool isGainCommitted = false);
    /// The number of hearts for a gain, by the small and middle favour values of the VALUE table.
    static int32_t ParticleCount(int32_t addFavorValue);

    void Initialization() override;
    void UpdateUI(int32_t characterIndex, int32_t addFavorValue, bool isGainCommitted = false);

protected:
    void Update() override;
};

}
