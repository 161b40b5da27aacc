#include "story/UIFavorEffect.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/GameCodes.h"
#include "data/TableManager.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/PopupManager.h"
#include "shell/SpriteManager.h"
#include <algorithm>

namespace game {

QUILL_REGISTER_COMPONENT(UIFavorEffect)

void UIFavorEffect::ShowEffect(int32_t characterIndex, int32_t addFavorValue, std::function<void()> disposed, bool isGainCommitted)
{
    GameManager* gm = GameManager::Instance();
    auto* effect = gm->Push<UIFavorEffect>(Constants::kPREFAB_UI_COMMON_FAVOR_EFFECT);
    if (!effect)
        effect = gm->GetObject<UIFavorEffect>();   // a second gain while the first still plays restarts it
    if (!effect) {
        if (disposed)
            disposed();
        return;
    }
    if (disposed)
        effect->SetDisposeCallback([earlier = std::move(effect->m_ActionOfDispose), disposed = std::move(disposed)] {
            if (earlier)
                earlier();
            disposed();
        });
    PopupManager::PlayEffect(kSFX::LOVE);
    effect->UpdateUI(characterIndex, addFavorValue, isGainCommitted);
}

int32_t UIFavorEffect::ParticleCount(int32_t addFavorValue)
{
    const TableManager* tables = TableManager::Instance();
    // Both limits belong to the lower group: with limits of 10 and 30, a gain of 10 gives 3
    // hearts, 30 gives 8 and 31 gives 15.
    if (addFavorValue <= tables->GetValue(Constants::kVALUE_FAVOR_SMALL))
        return kPARTICLE_COUNT_SMALL;
    if (addFavorValue > tables->GetValue(Constants::kVALUE_FAVOR_MIDDLE))
        return kPARTICLE_COUNT_BIG;
    return kPARTICLE_COUNT_MIDDLE;
}

void UIFavorEffect::Initialization()
{
    SLayer::Initialization();
    IsEscapeEvent = false;
}

void UIFavorEffect::UpdateUI(int32_t characterIndex, int32_t addFavorValue, bool isGainCommitted)
{
    PopupManager::PlayEffect(kSFX::CHOICE_SUCCESS);
    m_CharacterIndex = characterIndex;
    m_Time = 0;
    if (engine::Sprite* face = m_SpriteOfFace.Get())
        face->SetSpriteName(SpriteManager::RoomFaceName(characterIndex));

    const int32_t count = ParticleCount(addFavorValue);
    constexpr float span = 1 - kFILL_AMOUNT_MIN;
    if (characterIndex == 1) {
        // Every character at once: the gauge shows how big the gain is.
        m_StartFillAmount = kFILL_AMOUNT_MIN;
        m_EndFillAmount = kFILL_AMOUNT_MIN + span * float(count) / float(kPARTICLE_COUNT_BIG);
    } else {
        // A choice's gain is still temporary; a gift's is committed before its effect plays.
        const float favor = float(DataManager::Instance()->GetFavor(characterIndex) - (isGainCommitted ? addFavorValue : 0));
        const float maxFavor = float(std::max(1, TableManager::Instance()->GetMaxFavor(characterIndex)));
        m_StartFillAmount = kFILL_AMOUNT_MIN + span * std::min(favor / maxFavor, 1.f);
        m_EndFillAmount = kFILL_AMOUNT_MIN + span * std::min((favor + float(addFavorValue)) / maxFavor, 1.f);
    }
    if (engine::Sprite* gauge = m_SpriteOfGauge.Get())
        gauge->SetFillAmount(m_StartFillAmount);
    if (engine::ParticleSystem* particle = m_Particle.Get()) {
        particle->SetRate(float(count));
        particle->SetDuration(m_ParticlePlayTime, false);
        particle->Clear();
        particle->Play();
    }
    Show();
}

void UIFavorEffect::Update()
{
    m_Time += engine::Time::DeltaTime();
    if (m_Time > m_ParticlePlayTime) {
        GameManager::Instance()->Pop(this);
        return;
    }
    // The check above keeps the elapsed share at 1 or less, so the gauge does not run past its end
    // fill.
    if (engine::Sprite* gauge = m_SpriteOfGauge.Get())
        gauge->SetFillAmount(m_StartFillAmount + (m_EndFillAmount - m_StartFillAmount) * m_Time / m_ParticlePlayTime);
}

}
