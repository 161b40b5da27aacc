/*
 * Plays music, effects, story effects and voices on audio sources that are looked up by scene tag.
 * A named music or effect request goes through a clip cache and then to the overload that takes a
 * clip, which is the one that touches the channel; voices are read anew for each call and take a
 * channel from a list. Channels must be assigned before playing, since a request without one makes
 * no sound. After Initialization, the focus event pauses music on a loss, and on a gain reopens
 * the audio device and starts the music again.
 */
#include "sound/SoundManager.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/ResourceManager.h"
#include <filesystem>

namespace game {

// The registration stands outside the unnamed namespace below, next to the class it names.
QUILL_REGISTER_COMPONENT(SoundManager)

namespace {

/// Runs `action` on the channel if it is set.
template<class F> void With(const engine::Ref<engine::AudioSource>& channel, F&& action)
{
    if (auto* source = channel.Get())
        action(*source);
}

/// A clip's name as the game compares it: the file name without folder and extension.
std::string ClipKey(const engine::AudioClip& clip) { return std::filesystem::path(clip.Name()).stem().string(); }

}

template<class F> void SoundManager::ForEachVoice(F&& action)
{
    for (auto& voice : m_DicOfAudioSourceForVoice)
        if (auto* source = voice.Source.Get())
            action(*source);
}

// ---- set-up ---------------------------------------------------------------------------------------

engine::AudioSource* SoundManager::FindChannel(std::string_view operation, std::string_view tag) const
{
    engine::Scene* scene = engine::Scene::Current();
    engine::Node* node = scene ? scene->FindWithTag(tag) : nullptr;
    engine::AudioSource* source = node ? node->GetComponent<engine::AudioSource>() : nullptr;
    // One message covers three cases: no current scene, no node with the tag, or a node without an
    // AudioSource.
    if (!source)
        engine::Log::Error("SoundManager::{} - not found AudioSource : {}", operation, tag);
    return source;
}

void SoundManager::SetAudioSourceForBGMTag(SoundName tag)
{
    // A failed lookup leaves the channel that was set before in place; the effect and story effect
    // setters follow the same rule.
    if (auto* source = FindChannel("SetAudioSourceForBGMTag", tag.Text()))
        m_AudioSourceForBGM = source;
}

void SoundManager::SetAudioSourceForEffectTag(SoundName tag)
{
    if (auto* source = FindChannel("SetAudioSourceForEffectTag", tag.Text()))
        m_AudioSourceForEffect = source;
}

void SoundManager::SetAudioSourceForStoryEffectTag(SoundName tag)
{
    if (auto* source = FindChannel("SetAudioSourceForStoryEffectTag", tag.Text()))
        m_AudioSourceForStoryEffect = source;
}

void SoundManager::SetAudioSourceForVoiceTag(SoundName tag)
{
    auto* source = FindChannel("SetAudioSourceForVoiceTag", tag.Text());
    if (!source)
        return;
    // Voice channels are told apart by tag, and SetVoicePitch addresses them by it. A repeated tag
    // is refused and the first entry stays.
    for (auto& voice : m_DicOfAudioSourceForVoice)
        if (voice.Name == tag.Text()) {
            engine::Log::Error("SoundManager::SetAudioSourceForVoiceTag - duplicated Key : {}", tag.Text());
            return;
        }
    m_DicOfAudioSourceForVoice.push_back({ std::string(tag.Text()), source });
}

void SoundManager::Initialization()
{
    // A second call must not subscribe again: focus changes would be handled twice, and the first
    // listener's id would be overwritten and could no longer be removed.
    if (m_FocusListener)
        return;
    m_FocusListener = GameManager::OnApplicationFocusEvent.Add([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

// ---- loading through the caches -------------------------------------------------------------------

std::optional<SoundManager::Clip> SoundManager::Cached(const Cache& cache, std::string_view key)
{
    // The result has three meanings: nullopt when the key was never looked up, a null clip when it
    // was looked up and not found, and otherwise the clip.
    auto found = cache.find(key);
    if (found == cache.end())
        return std::nullopt;
    return found->second;
}

SoundManager::Clip SoundManager::ReadResourceClip(const std::string& path)
{
    // Extensions are tried in the order of the array, and the first file that resolves is used. If
    // a sound exists in two formats, the earlier extension wins.
    for (const char* extension : kRESOURCE_EXTENSIONS)
        if (auto file = engine::ResourceFolder::Resolve(path + extension))
            return engine::AudioClip::FromFile(*file);
    return nullptr;
}

SoundManager::Clip SoundManager::ReadBundleClip(std::string_view bundleName, const std::string& path, std::string_view extension)
{
    auto bytes = ResourceManager::Instance()->LoadBundle(bundleName, path, extension);
    if (!bytes)
        return nullptr;
    return engine::AudioClip::FromBytes(path + std::string(extension), std::move(*bytes));
}

SoundManager::Clip SoundManager::LoadResource(Cache& cache, std::string_view operation, std::string_view key, const std::string& path)
{
    // The key alone identifies an entry, not its folder or bundle. A name that is already cached
    // returns the stored clip without looking at the path.
    if (auto cached = Cached(cache, key))
        return *cached;
    Clip clip = ReadResourceClip(path);
    if (!clip)
        engine::Log::Warning("SoundManager::{} - not found sound : {}", operation, path);
    // Cached even when missing, so a missing file is reported once and never searched again.
    cache.emplace(std::string(key), clip);
    return clip;
}

SoundManager::Clip SoundManager::LoadBundle(Cache& cache, std::string_view operation, std::string_view key,
    std::string_view bundleName, const std::string& path, std::string_view extension)
{
    if (auto cached = Cached(cache, key))
        return *cached;
    Clip clip = ReadBundleClip(bundleName, path, extension);
    if (!clip)
        engine::Log::Warning("SoundManager::{} - not found sound : {} in bundle {}", operation, path + std::string(extension), bundleName);
    // A null clip is stored as well, so a sound that was missing is not asked for again until the
    // caches are cleared.
    cache.emplace(std::string(key), clip);
    return clip;
}

// ---- music ----------------------------------------------------------------------------------------

void SoundManager::PlayBGM(SoundName key)
{
    PlayBGM(LoadResource(m_DicOfBGM, "PlayBGM", key.Text(), m_BGMRootPath + std::string(key.Text())));
}

void SoundManager::PlayBGM(SoundName bundleName, SoundName key)
{
    // An empty name is no request at all: the current music goes on and nothing is cached under an
    // empty key.
    if (key.Empty())
        return;
    PlayBGM(LoadBundle(m_DicOfBGM, "PlayBGM", key.Text(), bundleName.Text(), m_BGMRootPath + std::string(key.Text()),
        kBUNDLE_BGM_EXTENSION));
}

void SoundManager::PlayBGM(Clip clip)
{
    engine::AudioSource* channel = m_AudioSourceForBGM.Get();
    // Checked before the channel is touched, so a missing clip leaves the current music playing.
    if (!clip || !channel)
        return;
    if (channel->Clip())
        channel->Stop();
    channel->SetClip(std::move(clip));
    // Set for each new clip, which also undoes an earlier SetBGMLoopChange.
    channel->SetLoop(true);
    channel->Play();
    // The new clip starts at its beginning, so a position remembered from the former music no
    // longer applies.
    m_BGMResumeTime = 0;
}

void SoundManager::PlayBGM()
{
    // FIXME: the engine's AudioSource cannot seek yet, so music kept by AudioReset restarts from the
    // beginning instead of at m_BGMResumeTime.
    if (auto* channel = m_AudioSourceForBGM.Get(); channel && channel->Clip())
        channel->Play();
}

bool SoundManager::IsPlayingBGM(std::string_view key) const
{
    engine::AudioSource* channel = m_AudioSourceForBGM.Get();
    // The comparison uses the bare file name: a clip named "music/town.ogg" matches the key
    // "town". The bundle it came from plays no part.
    return channel && channel->IsPlaying() && channel->Clip() && ClipKey(*channel->Clip()) == key;
}

void SoundManager::CheckPlayBGM(SoundName key)
{
    // Music that is already running under this name continues without a restart, so a screen can
    // ask for its music each time it opens.
    if (!IsPlayingBGM(key.Text()))
        PlayBGM(key);
}

void SoundManager::CheckPlayBGM(SoundName bundleName, SoundName name)
{
    if (name.Empty())
        return;
    if (!IsPlayingBGM(name.Text()))
        PlayBGM(bundleName, name);
}

void SoundManager::PauseBGM()
{
    With(m_AudioSourceForBGM, [&](engine::AudioSource& channel) { channel.Pause(); });
}

void SoundManager::ResumeBGM()
{
    With(m_AudioSourceForBGM, [&](engine::AudioSource& channel) { channel.UnPause(); });
}

void SoundManager::StopBGM()
{
    engine::AudioSource* channel = m_AudioSourceForBGM.Get();
    // A channel that is not playing keeps its clip, and PlayBGM() without arguments can still
    // start it.
    if (!channel || !channel->IsPlaying())
        return;
    channel->Stop();
    // Dropping the clip keeps stopped music from coming back: PlayBGM() without arguments, used
    // when focus returns, plays whatever clip the channel holds.
    channel->SetClip(nullptr);
}

void SoundManager::SetBGMPitch(float pitch)
{
    With(m_AudioSourceForBGM, [&](engine::AudioSource& channel) { channel.SetPitch(pitch); });
}

void SoundManager::SetBGMLoopChange()
{
    // Each call flips the current setting, so two calls cancel out.
    With(m_AudioSourceForBGM, [&](engine::AudioSource& channel) { channel.SetLoop(!channel.Loop()); });
}

void SoundManager::SetBGMVolume(float volume)
{
    With(m_AudioSourceForBGM, [&](engine::AudioSource& channel) { channel.SetVolume(volume); });
    // Remembered even when no channel is set.
    m_BGMVolume = volume;
}

// ---- effects --------------------------------------------------------------------------------------

engine::AudioSource* SoundManager::ReadyChannel(const engine::Ref<engine::AudioSource>& channel, const Clip& clip, float volume)
{
    // The mute test looks at the channel's own volume before the requested one is applied, so a
    // request for 0.8 does not unmute a channel that stands at 0.
    engine::AudioSource* source = channel.Get();
    // A channel at volume 0 is one the player muted: the effect is skipped, not played in silence.
    if (!clip || !source || source->Volume() <= 0.f)
        return nullptr;
    // A volume of 1 means "leave the channel as it is", and any other value stays on the channel.
    // At 0.5, a request with 1 plays at 0.5; a request with 0.8 sets 0.8, and a later request with
    // 1 then also plays at 0.8.
    if (volume != 1.f)
        source->SetVolume(volume);
    // Set for one-shot effects too, because ResumeEffect only acts on a channel that holds a clip.
    source->SetClip(clip);
    return source;
}

void SoundManager::PlayEffect(SoundName key, float volume)
{
    if (key.Empty())
        return;
    PlayEffect(LoadResource(m_DicOfEffect, "PlayEffect", key.Text(), m_EffectRootPath + std::string(key.Text())), volume);
}

void SoundManager::PlayEffect(SoundName bundleName, SoundName key, float volume)
{
    if (key.Empty())
        return;
    // The bundle and resource overloads of both effect kinds share m_DicOfEffect, so a clip loaded
    // for one is found by the others under the same name.
    PlayEffect(LoadBundle(m_DicOfEffect, "PlayEffect", key.Text(), bundleName.Text(),
                   m_EffectRootPath + std::string(key.Text()), kBUNDLE_EFFECT_EXTENSION),
        volume);
}

void SoundManager::PlayEffect(Clip clip, float volume)
{
    // One-shot, so that rapid effects (a button after a toast) overlap instead of cutting each other.
    if (auto* channel = ReadyChannel(m_AudioSourceForEffect, clip, volume))
        channel->PlayOneShot(std::move(clip));
}

void SoundManager::PlayStoryEffect(SoundName bundleName, SoundName key, float volume)
{
    if (key.Empty())
        return;
    PlayStoryEffect(LoadBundle(m_DicOfEffect, "PlayStoryEffect", key.Text(), bundleName.Text(),
                        m_EffectRootPath + std::string(key.Text()), kBUNDLE_EFFECT_EXTENSION),
        volume);
}

void SoundManager::PlayStoryEffect(SoundName key, float volume)
{
    if (key.Empty())
        return;
    // Here the key is the whole resource path; unlike in PlayEffect, no root folder is put in
    // front of it.
    PlayStoryEffect(LoadResource(m_DicOfEffect, "PlayStoryEffect", key.Text(), std::string(key.Text())), volume);
}

void SoundManager::PlayStoryEffect(Clip clip, float volume)
{
    // A normal play: a story step's sound replaces the previous step's.
    if (auto* channel = ReadyChannel(m_AudioSourceForStoryEffect, clip, volume))
        channel->Play();
}

void SoundManager::StopEffect()
{
    With(m_AudioSourceForEffect, [&](engine::AudioSource& channel) { channel.Stop(); });
}

void SoundManager::StopStoryEffect()
{
    With(m_AudioSourceForStoryEffect, [&](engine::AudioSource& channel) { channel.Stop(); });
}

void SoundManager::PauseEffect()
{
    engine::AudioSource* channel = m_AudioSourceForEffect.Get();
    if (!channel)
        return;
    // A channel with nothing playing gives up its clip, so the matching ResumeEffect finds none
    // and does nothing.
    if (channel->IsPlaying())
        channel->Pause();
    else
        channel->SetClip(nullptr);
}

void SoundManager::ResumeEffect()
{
    if (auto* channel = m_AudioSourceForEffect.Get(); channel && channel->Clip())
        channel->UnPause();
}

void SoundManager::SetEffectVolume(float volume)
{
    With(m_AudioSourceForEffect, [&](engine::AudioSource& channel) { channel.SetVolume(volume); });
}

void SoundManager::SetStoryEffectVolume(float volume)
{
    With(m_AudioSourceForStoryEffect, [&](engine::AudioSource& channel) { channel.SetVolume(volume); });
}

float SoundManager::GetEffectVolume() const
{
    engine::AudioSource* channel = m_AudioSourceForEffect.Get();
    // Without a channel the answer is 0, the same as for a muted one.
    return channel ? channel->Volume() : 0.f;
}

void SoundManager::SetEffectPitch(float pitch)
{
    With(m_AudioSourceForEffect, [&](engine::AudioSource& channel) { channel.SetPitch(pitch); });
}

void SoundManager::SetStoryEffectPitch(float pitch)
{
    With(m_AudioSourceForStoryEffect, [&](engine::AudioSource& channel) { channel.SetPitch(pitch); });
}

void SoundManager::ResetPitch()
{
    // Covers the three single channels here and the voice list below; unset channels are skipped.
    for (auto* channel : { m_AudioSourceForBGM.Get(), m_AudioSourceForEffect.Get(), m_AudioSourceForStoryEffect.Get() })
        if (channel)
            channel->SetPitch(1.f);
    ForEachVoice([&](engine::AudioSource& source) { source.SetPitch(1.f); });
}

// ---- voices ---------------------------------------------------------------------------------------

engine::AudioSource* SoundManager::PickVoiceChannel(bool isCanOverlap)
{
    // Without overlap every voice is silenced first, which also frees the channels for the search
    // below.
    if (!isCanOverlap)
        StopVoice();
    engine::AudioSource* picked = nullptr;
    // The loop runs to the end, so the last idle channel wins: with three channels and only the
    // first busy, the third is picked.
    for (auto& voice : m_DicOfAudioSourceForVoice)
        if (auto* source = voice.Source.Get(); source && !source->IsPlaying())
            picked = source;
    // With no idle channel the first entry is shared. front() needs a non-empty list, which both
    // PlayVoice overloads check beforehand; the entry's source may still be null, and
    // PlayVoiceClip tests for that.
    if (!picked)
        picked = m_DicOfAudioSourceForVoice.front().Source.Get();
    return picked;
}

double SoundManager::PlayVoiceClip(Clip clip, bool isCanOverlap)
{
    // The channel is picked before the clip is tested, so a request without overlap ends the
    // current voice even when the new clip is missing.
    engine::AudioSource* channel = PickVoiceChannel(isCanOverlap);
    if (!clip || !channel || channel->Volume() <= 0.f)
        return 0;
    channel->PlayOneShot(clip);
    // Callers get the clip's length to time what follows; 0 means that nothing was played.
    return clip->Length();
}

double SoundManager::PlayVoice(std::string_view fileName, bool isCanOverlap)
{
    // Returns before the file is read and keeps PickVoiceChannel from running on an empty list.
    if (m_DicOfAudioSourceForVoice.empty())
        return 0;
    return PlayVoiceClip(ReadResourceClip(m_VoiceRootPath + std::string(fileName)), isCanOverlap);
}

double SoundManager::PlayVoice(SoundName bundleName, std::string_view fileName, std::string_view extension, bool isCanOverlap)
{
    if (m_DicOfAudioSourceForVoice.empty())
        return 0;
    return PlayVoiceClip(ReadBundleClip(bundleName.Text(), m_VoiceRootPath + std::string(fileName), extension), isCanOverlap);
}

void SoundManager::StopVoice()
{
    ForEachVoice([&](engine::AudioSource& source) { source.Stop(); });
}

void SoundManager::PauseVoice()
{
    ForEachVoice([&](engine::AudioSource& source) { source.Pause(); });
}

void SoundManager::ResumeVoice()
{
    ForEachVoice([&](engine::AudioSource& source) { source.UnPause(); });
}

bool SoundManager::IsPlayVoice() const
{
    // One playing channel is enough; entries whose source is gone are passed over.
    for (auto& voice : m_DicOfAudioSourceForVoice)
        if (auto* source = voice.Source.Get(); source && source->IsPlaying())
            return true;
    return false;
}

void SoundManager::SetVoicePitch(float pitch, std::string_view name)
{
    // Only the entry with this tag changes; an unknown name has no effect and is not reported.
    for (auto& voice : m_DicOfAudioSourceForVoice)
        if (auto* source = voice.Source.Get(); source && voice.Name == name)
            source->SetPitch(pitch);
}

void SoundManager::SetVoiceVolume(float volume)
{
    ForEachVoice([&](engine::AudioSource& source) { source.SetVolume(volume); });
}

// ---- housekeeping ---------------------------------------------------------------------------------

void SoundManager::Clear()
{
    StopBGM();
    StopEffect();
    StopVoice();
    // Once the caches are empty, the next request for a name reads it again, including names that
    // were remembered as missing.
    m_DicOfBGM.clear();
    m_DicOfEffect.clear();
}

void SoundManager::AudioReset()
{
    engine::AudioSource* music = m_AudioSourceForBGM.Get();
    // Read before the device is closed and the channel stopped, as either may lose the position.
    double position = music ? music->Time() : 0;
    if (engine::AudioSystem::IsOpen()) {
        // The frequency and mixing channels are copied while the device is still open, so that it
        // reopens with the same set-up. A device that is not open is left that way.
        engine::AudioSettings settings;
        settings.Frequency = engine::AudioSystem::Frequency();
        settings.MixChannels = engine::AudioSystem::MixChannels();
        engine::AudioSystem::Close();
        engine::AudioSystem::Open(settings);
    }
    // Stopped directly, not through StopBGM, because the clip has to stay on the channel for
    // PlayBGM() to start it again.
    if (music)
        music->Stop();
    StopEffect();
    m_BGMResumeTime = position;
}

void SoundManager::OnApplicationFocus(bool hasFocus)
{
    engine::Log::Info("SoundManager::OnApplicationFocus - focus : {}", hasFocus);
    // A loss of focus pauses the music only; the effect and voice channels are not touched here.
    if (!hasFocus) {
        PauseBGM();
        return;
    }
    // The reset stops the music, so playing has to come after it.
    AudioReset();
    PlayBGM();
}

void SoundManager::Unsubscribe()
{
    if (m_FocusListener)
        GameManager::OnApplicationFocusEvent.Remove(*m_FocusListener);
    // Forgetting the id makes a second call harmless, which matters because both OnDestroy and
    // DisposeObject end the subscription.
    m_FocusListener.reset();
}

void SoundManager::OnDestroy()
{
    // The focus event outlives scenes: a destroyed manager must not stay subscribed.
    Unsubscribe();
}

void SoundManager::DisposeObject()
{
    m_DicOfBGM.clear();
    m_DicOfEffect.clear();
    // The caches and the subscription are released before the base class disposes of the object,
    // so no focus event can reach it afterwards.
    Unsubscribe();
    SingletonSceneObject::DisposeObject();
}

}
