/*
 * Turns a countdown into a falling volume on one sound channel, then stops that channel and
 * restores the volume from the settings.
 */
#include "story/StorySoundFade.h"
#include "data/DataManager.h"
#include "sound/SoundManager.h"

namespace game {

void StorySoundFade::Start()
{
    m_Remaining = kDURATION;
    m_IsRunning = true;
}

void StorySoundFade::Finish()
{
    if (!m_IsRunning)
        return;
    m_IsRunning = false;
    m_Remaining = 0;
    auto* sound = SoundManager::Instance();
    if (m_Channel == kCHANNEL::Music)
        sound->StopBGM();
    else
        sound->StopStoryEffect();
    // Restored only after the stop, so the faded sound does not jump back to full volume.
    SetVolume(SettingVolume());
}

void StorySoundFade::Step(float deltaTime)
{
    if (!m_IsRunning)
        return;
    m_Remaining -= deltaTime;
    if (m_Remaining < 0) {
        Finish();
        return;
    }
    // The 0.5 is 1 / kDURATION: with a setting of 0.8 and 0.5 s left, the volume is 0.2.
    SetVolume(SettingVolume() * m_Remaining * 0.5f);
}

float StorySoundFade::SettingVolume() const
{
    const SettingData& settings = DataManager::Instance()->SettingData();
    return m_Channel == kCHANNEL::Music ? settings.BGM_VOLUMN : settings.SFX_VOLUMN;
}

void StorySoundFade::SetVolume(float volume) const
{
    auto* sound = SoundManager::Instance();
    if (m_Channel == kCHANNEL::Music)
        sound->SetBGMVolume(volume);
    else
        sound->SetStoryEffectVolume(volume);
}

}
