#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <algorithm>
#include <cmath>

namespace engine {

QUILL_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource()
{
    // A source destroyed without ever being enabled (a detached tree) still must not leave sounds behind.
    AudioSystem::Halt(m_Main.Handle);
    for (auto& shot : m_OneShots)
        AudioSystem::Halt(shot.Handle);
}

std::string AudioSource::Where() const { return GetNode() ? GetNode()->Path() : std::string("(no node)"); }

double AudioSource::Now() const { return engine::Time::RealTimeSinceStartup(); }

void AudioSource::Awake()
{
    // A clip already given through SetClip wins over the path.
    if (!m_Clip && !m_ClipPath.empty())
        m_Clip = AudioClip::FromResource(m_ClipPath);
}

void AudioSource::OnEnable()
{
    if (m_PlayOnEnable)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again returns early, so it does not interrupt the sound.
    if (clip == m_Clip)
        return;
    if (m_HasMain)
        AudioSystem::Halt(m_Main.Handle);
    m_HasMain = false;
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) { m_Pitch = std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch); }

float AudioSource::EffectiveVolume(const Sound& sound) const
{
    return m_Mute ? 0.f : std::clamp(m_Volume, 0.f, 1.f) * std::clamp(sound.VolumeScale, 0.f, 1.f);
}

void AudioSource::ApplyVolume()
{
    if (m_HasMain)
        AudioSystem::SetVolume(m_Main.Handle, EffectiveVolume(m_Main));
    for (auto& shot : m_OneShots)
        AudioSystem::SetVolume(shot.Handle, EffectiveVolume(shot));
}

AudioSource::Sound AudioSource::StartSound(AudioClip* clip, bool loop, float volumeScale)
{
    Sound sound;
    // A one-shot begun during a pause counts from the pause, so UnPause moves it right: paused at
    // 10, started at 12 and resumed at 15, its start becomes 10 + 5 = 15.
    sound.Start = m_Paused ? m_PausedAt : Now();
    sound.Loop = loop;
    sound.VolumeScale = volumeScale;
    size_t frames = clip->FramesAt(m_Pitch);
    // Duration stays 0 here, which IsAlive reads as finished, even for a loop.
    if (frames == 0)
        return sound;   // silence: over at once
    sound.Duration = double(frames) / double(AudioSystem::Frequency());
    sound.Handle = AudioSystem::Play(clip->ChunkAt(m_Pitch), loop, EffectiveVolume(sound));
    return sound;
}

bool AudioSource::CanPlay(const AudioClip* clip, std::string_view call) const
{
    if (!IsActiveAndEnabled())
        Log::Warning("AudioSource on \"{}\": cannot {} while it is disabled or its node inactive", Where(), call);
    else if (!clip)
        Log::Warning("AudioSource on \"{}\": {} without a clip", Where(), call);
    return IsActiveAndEnabled() && clip;
}

void AudioSource::Play()
{
    if (!CanPlay(m_Clip.get(), "Play"))
        return;
    if (m_HasMain)
        AudioSystem::Halt(m_Main.Handle);
    // Clears the pause before the new sound is made, so that it starts at Now(); one-shots held by
    // the pause go on as well.
    UnPause();
    m_Main = StartSound(m_Clip.get(), m_Loop, 1.f);
    m_HasMain = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!CanPlay(clip.get(), "PlayOneShot"))
        return;
    // Finished one-shots leave the list here or in Stop, which also lets go of their clips.
    std::erase_if(m_OneShots, [&](const Sound& shot) { return !IsAlive(shot); });
    Sound shot = StartSound(clip.get(), false, volumeScale);
    // StartSound has already set the channel going, so under a pause it must be held at once.
    if (m_Paused)
        AudioSystem::Pause(shot.Handle);
    shot.OneShotClip = std::move(clip);
    m_OneShots.push_back(std::move(shot));
}

void AudioSource::Pause()
{
    if (m_Paused)
        return;
    m_Paused = true;
    m_PausedAt = Now();
    if (m_HasMain)
        AudioSystem::Pause(m_Main.Handle);
    for (auto& shot : m_OneShots)
        AudioSystem::Pause(shot.Handle);
}

void AudioSource::UnPause()
{
    if (!m_Paused)
        return;
    m_Paused = false;
    // Adding the held time leaves the elapsed time unchanged: started at 3, paused at 5 and
    // resumed at 9, the start becomes 7 and 2 seconds have still passed.
    double held = Now() - m_PausedAt;
    if (m_HasMain) {
        m_Main.Start += held;
        AudioSystem::Resume(m_Main.Handle);
    }
    for (auto& shot : m_OneShots) {
        shot.Start += held;
        AudioSystem::Resume(shot.Handle);
    }
}

void AudioSource::Stop()
{
    if (m_HasMain)
        AudioSystem::Halt(m_Main.Handle);
    m_HasMain = false;
    for (auto& shot : m_OneShots)
        AudioSystem::Halt(shot.Handle);
    m_OneShots.clear();
    m_Paused = false;
}

bool AudioSource::IsAlive(const Sound& sound) const
{
    // Tested before Loop, or a silent looping clip would count as playing forever. It also keeps
    // Time from dividing by zero.
    if (sound.Duration <= 0)
        return false;
    return sound.Loop || sound.Elapsed(Now(), m_Paused, m_PausedAt) < sound.Duration;
}

bool AudioSource::IsPlaying() const
{
    // Paused means not playing, though Time still reports the held position.
    if (m_Paused)
        return false;
    if (m_HasMain && IsAlive(m_Main))
        return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(), [&](const Sound& shot) { return IsAlive(shot); });
}

double AudioSource::Time() const
{
    if (!m_HasMain || !IsAlive(m_Main))
        return 0;
    double elapsed = m_Main.Elapsed(Now(), m_Paused, m_PausedAt);
    if (m_Main.Loop)
        elapsed = std::fmod(elapsed, m_Main.Duration);
    // Real seconds of the pitched sound, back into seconds of the clip.
    return elapsed * (m_Clip ? m_Clip->Length() / m_Main.Duration : 1.0);
}

}
