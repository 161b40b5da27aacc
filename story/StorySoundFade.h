#pragma once
// StorySoundFade: the two-second fade-out a story step asks for with the sound code "1", on the music
// or on the story-effect channel. Stepped once a frame by the story manager; the next sound command
// finishes a running fade at once (sound stopped, the setting's volume back) before it acts.
#include "engine/core/Enum.h"

namespace game {

class StorySoundFade {
public:
    QUILL_NESTED_ENUM(kCHANNEL, Music, StoryEffect)

    static constexpr float kDURATION = 2.f;

    explicit StorySoundFade(kCHANNEL channel)
        : m_Channel(channel) { }

    /// Starts from full volume (the setting's).
    void Start();
    /// A running fade ends now: the sound stops and the setting's volume is restored.
    void Finish();
    /// Lowers the volume to setting × remaining × 0.5; past the end, Finish.
    void Step(float deltaTime);
    bool IsRunning() const { return m_IsRunning; }
    float Remaining() const { return m_Remaining; }

private:
    float SettingVolume() const;
    void SetVolume(float volume) const;

    kCHANNEL m_Channel;
    float m_Remaining { 0 };
    bool m_IsRunning { false };
};

}
