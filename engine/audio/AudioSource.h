#pragma once
// AudioSource: a component that plays a clip with its volume, pitch and loop, plus overlapping
// one-shots, on the AudioSystem's channels. Its sounds stop when it is disabled or destroyed.
//
// Whether it plays and how far it is (IsPlaying, Time) follow the engine's unscaled clock
// (Time::RealTimeSinceStartup) and the clip's length at the source's pitch, not the device: the dummy
// and disk drivers consume sound at their own pace, a missing device consumes none, and a story step
// waiting for a voice line must end at the same frame either way. A clip that cannot play (no device,
// failed decode, no clip) has length zero, so it is over at once.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource : public Component {
    QUILL_CLASS(AudioSource, Component)
    QUILL_FIELDS(m_ClipPath, m_Volume, m_Pitch, m_Loop, m_Mute, m_PlayOnEnable)

public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    /// Changing the clip stops the one playing (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return m_Volume; }
    /// 0..1, applied at once to what plays, one-shots included.
    void SetVolume(float volume);
    bool Mute() const { return m_Mute; }
    /// A muted source plays on in silence (IsPlaying and Time go on).
    void SetMute(bool mute);
    float Pitch() const { return m_Pitch; }
    /// Speed and pitch together (2: twice as fast, an octave up), AudioClip::kMinPitch..kMaxPitch.
    /// FIXME: a change reaches the clip at its next Play, not while it plays.
    void SetPitch(float pitch);
    bool Loop() const { return m_Loop; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { m_Loop = loop; }

    /// Plays the clip from its start (again, if it was playing); also resumes paused one-shots.
    void Play();
    /// Plays a clip once on a channel of its own, over whatever this source plays, at volume x scale.
    /// The source holds the clip until the one-shot is over.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    /// Holds the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    /// Stops the clip and the one-shots.
    void Stop();

    /// The clip or a one-shot is playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_Paused; }
    /// Seconds into the clip (clip seconds: at pitch 2 it runs twice as fast); 0 when it is not playing.
    double Time() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Sound {
        Voice Handle;
        /// Engine clock at which the sound would have started had it never been paused.
        double Start { 0 };
        /// Real seconds it lasts (its length at its pitch).
        double Duration { 0 };
        bool Loop { false };
        float VolumeScale { 1 };
        /// A one-shot keeps its clip alive while it plays: freeing a clip halts its channels.
        std::shared_ptr<AudioClip> OneShotClip;
        double Elapsed(double now, bool paused, double pausedAt) const { return (paused ? pausedAt : now) - Start; }
    };

    /// Active with a clip; otherwise a warning naming the node and the call.
    bool CanPlay(const AudioClip* clip, std::string_view call) const;
    bool IsAlive(const Sound& sound) const;
    double Now() const;
    Sound StartSound(AudioClip* clip, bool loop, float volumeScale);
    float EffectiveVolume(const Sound& sound) const;
    void ApplyVolume();
    /// The node's path for messages.
    std::string Where() const;

    std::string m_ClipPath;
    float m_Volume { 1.f };
    float m_Pitch { 1.f };
    bool m_Loop { false };
    bool m_Mute { false };
    bool m_PlayOnEnable { false };

    std::shared_ptr<AudioClip> m_Clip;
    bool m_HasMain { false };
    Sound m_Main;
    std::vector<Sound> m_OneShots;
    bool m_Paused { false };
    double m_PausedAt { 0 };
};

}
