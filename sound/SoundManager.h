#pragma once
// SoundManager: every sound of the game — background music, interface effects and story effects — on
// three channels found in the start scene by tag, plus optional voice channels. A clip is loaded once
// from the resource folder or a content bundle and cached by its key; a key whose file is missing is
// cached as missing, reported once, and not looked for again until Clear(). Fades are not done here:
// the story side tweens the story channel through SetStoryEffectVolume.
//
// Lives on its own scene node (SingletonSceneObject); DisposeObject destroys it and the next access
// makes a fresh manager without channels, so a restart sets the channels again. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "shell/ListenerList.h"
#include "data/GameCodes.h"
#include "shell/SingletonSceneObject.h"
#include "sound/SoundName.h"
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class SoundManager : public SingletonSceneObject<SoundManager> {
    QUILL_CLASS(SoundManager, SingletonSceneObject<SoundManager>)
public:
    /// Interface music under m_BGMRootPath and effects under m_EffectRootPath, by member name (the
    /// game-wide codes).
    using kBGM = game::kBGM;
    using kSFX = game::kSFX;

    using Clip = std::shared_ptr<engine::AudioClip>;

    /// The folders of the interface music and effects, set by the start-up (and the defaults).
    static constexpr const char* kBGM_ROOT_PATH = "Sounds/BGM/";
    static constexpr const char* kSFX_ROOT_PATH = "Sounds/SFX/";
    /// Extensions tried, in order, for a resource-folder sound named without one.
    static constexpr const char* kRESOURCE_EXTENSIONS[] = { ".ogg", ".wav" };
    /// Extensions of music and effects inside content bundles.
    static constexpr const char* kBUNDLE_BGM_EXTENSION = ".ogg";
    static constexpr const char* kBUNDLE_EFFECT_EXTENSION = ".wav";

    // ---- set-up ---------------------------------------------------------------------------------
    /// The sound source of the node with that tag becomes the channel; an error names the tag if none.
    void SetAudioSourceForBGMTag(SoundName tag);
    void SetAudioSourceForEffectTag(SoundName tag);
    void SetAudioSourceForStoryEffectTag(SoundName tag);
    /// Adds the tagged node's sound source as a voice channel under the tag's name (the first one wins).
    void SetAudioSourceForVoiceTag(SoundName tag);
    void SetBGMRootPath(std::string path) { m_BGMRootPath = std::move(path); }
    void SetEffectRootPath(std::string path) { m_EffectRootPath = std::move(path); }
    void SetVoiceRootPath(std::string path) { m_VoiceRootPath = std::move(path); }
    const std::string& BGMRootPath() const { return m_BGMRootPath; }
    const std::string& EffectRootPath() const { return m_EffectRootPath; }
    /// Subscribes the focus handler to GameManager::OnApplicationFocusEvent (once).
    void Initialization();

    // ---- music ----------------------------------------------------------------------------------
    /// Resource folder, m_BGMRootPath + key; plays looping from the start.
    void PlayBGM(SoundName key);
    /// Bundle, m_BGMRootPath + key + ".ogg"; an empty key does nothing.
    void PlayBGM(SoundName bundleName, SoundName key);
    /// Nothing without a clip; otherwise stops the current clip and loops this one from the start.
    void PlayBGM(Clip clip);
    /// Starts the music channel again if it has a clip.
    void PlayBGM();
    /// Plays the resource music unless it is already playing (the channel plays a clip of that name).
    void CheckPlayBGM(SoundName key);
    /// The same for bundle music; an empty name does nothing.
    void CheckPlayBGM(SoundName bundleName, SoundName name);
    void PauseBGM();
    void ResumeBGM();
    /// If the music plays: stops it and forgets the clip. Paused music stays as it is.
    void StopBGM();
    void SetBGMPitch(float pitch);
    /// Inverts the music channel's loop flag (from its next start).
    void SetBGMLoopChange();
    /// Sets the music channel's volume and remembers it.
    void SetBGMVolume(float volume);
    float GetBGMVolume() const { return m_BGMVolume; }
    /// Whether the music channel plays a clip named `key` (file name without extension).
    bool IsPlayingBGM(std::string_view key) const;

    // ---- effects --------------------------------------------------------------------------------
    /// Resource folder, m_EffectRootPath + key; one-shot on the effect channel, so effects overlap.
    void PlayEffect(SoundName key, float volume = 1.f);
    /// Bundle, m_EffectRootPath + key + ".wav"; one-shot on the effect channel.
    void PlayEffect(SoundName bundleName, SoundName key, float volume = 1.f);
    /// Nothing without a clip or while the effect channel's volume is 0; a volume other than 1 becomes
    /// the channel's volume.
    void PlayEffect(Clip clip, float volume = 1.f);
    /// Bundle, m_EffectRootPath + key + ".wav"; replaces what the story channel plays.
    void PlayStoryEffect(SoundName bundleName, SoundName key, float volume = 1.f);
    /// Resource folder at exactly `key` (no prefix).
    void PlayStoryEffect(SoundName key, float volume = 1.f);
    void PlayStoryEffect(Clip clip, float volume = 1.f);
    void StopEffect();
    void StopStoryEffect();
    /// Pauses the effect channel if it plays; otherwise forgets its clip.
    void PauseEffect();
    /// Un-pauses the effect channel if it has a clip.
    void ResumeEffect();
    void SetEffectVolume(float volume);
    void SetStoryEffectVolume(float volume);
    float GetEffectVolume() const;
    void SetEffectPitch(float pitch);
    void SetStoryEffectPitch(float pitch);
    /// Pitch 1 on all three channels and every voice channel.
    void ResetPitch();

    // ---- voices (none are registered in this game: these return 0 or do nothing) ----------------
    /// Plays m_VoiceRootPath + fileName from the resource folder; its length in seconds, or 0.
    double PlayVoice(std::string_view fileName, bool isCanOverlap);
    /// The same from a bundle with the given extension.
    double PlayVoice(SoundName bundleName, std::string_view fileName, std::string_view extension, bool isCanOverlap);
    void StopVoice();
    void PauseVoice();
    void ResumeVoice();
    bool IsPlayVoice() const;
    void SetVoicePitch(float pitch, std::string_view name);
    void SetVoiceVolume(float volume);

    // ---- housekeeping ---------------------------------------------------------------------------
    /// Stops music, effects and voices (not the story channel) and empties both caches.
    void Clear();
    /// Reopens the audio output as it was (an advertisement may have changed it), stops music and
    /// effects, and keeps the music's position in m_BGMResumeTime for the next PlayBGM().
    void AudioReset();
    /// Empties the caches, unsubscribes the focus handler and destroys the manager.
    void DisposeObject() override;

    // ---- channels and caches, for the start-up and for checks -----------------------------------
    engine::AudioSource* BGMChannel() const { return m_AudioSourceForBGM.Get(); }
    engine::AudioSource* EffectChannel() const { return m_AudioSourceForEffect.Get(); }
    engine::AudioSource* StoryEffectChannel() const { return m_AudioSourceForStoryEffect.Get(); }
    /// The cached entry of a key: none when never looked up, a null clip when cached as missing.
    std::optional<Clip> CachedBGM(std::string_view key) const { return Cached(m_DicOfBGM, key); }
    std::optional<Clip> CachedEffect(std::string_view key) const { return Cached(m_DicOfEffect, key); }
    /// Music position (clip seconds) kept by the last AudioReset.
    double BGMResumeTime() const { return m_BGMResumeTime; }
    /// Whether the focus handler is subscribed.
    bool IsFocusHandlerActive() const { return m_FocusListener.has_value(); }

protected:
    void OnDestroy() override;

private:
    using Cache = std::map<std::string, Clip, std::less<>>;
    struct VoiceChannel {
        std::string Name;
        engine::Ref<engine::AudioSource> Source;
    };

    static std::optional<Clip> Cached(const Cache& cache, std::string_view key);
    /// The source on the tagged node; logs "SoundManager::<operation> - not found AudioSource : <tag>".
    engine::AudioSource* FindChannel(std::string_view operation, std::string_view tag) const;
    /// Cache lookup, else one load from the resource folder (path tried with each known extension).
    Clip LoadResource(Cache& cache, std::string_view operation, std::string_view key, const std::string& path);
    /// Cache lookup, else one load of path + extension from a bundle.
    Clip LoadBundle(Cache& cache, std::string_view operation, std::string_view key, std::string_view bundleName,
        const std::string& path, std::string_view extension);
    static Clip ReadResourceClip(const std::string& path);
    static Clip ReadBundleClip(std::string_view bundleName, const std::string& path, std::string_view extension);
    /// Effect-style play on a channel: skipped without a clip or at volume 0.
    static engine::AudioSource* ReadyChannel(const engine::Ref<engine::AudioSource>& channel, const Clip& clip, float volume);
    double PlayVoiceClip(Clip clip, bool isCanOverlap);
    /// Runs `action` on every live voice channel, in registration order.
    template<class F> void ForEachVoice(F&& action);
    /// The channel a voice plays on: the last idle one in registration order, else the first.
    engine::AudioSource* PickVoiceChannel(bool isCanOverlap);
    void OnApplicationFocus(bool hasFocus);
    void Unsubscribe();

    engine::Ref<engine::AudioSource> m_AudioSourceForBGM;
    engine::Ref<engine::AudioSource> m_AudioSourceForEffect;
    engine::Ref<engine::AudioSource> m_AudioSourceForStoryEffect;
    /// Voice channels by tag name, in registration order.
    std::vector<VoiceChannel> m_DicOfAudioSourceForVoice;
    Cache m_DicOfBGM;
    /// Interface and story effects share this cache.
    Cache m_DicOfEffect;
    std::string m_BGMRootPath { kBGM_ROOT_PATH };
    std::string m_EffectRootPath { kSFX_ROOT_PATH };
    std::string m_VoiceRootPath;
    float m_BGMVolume { 1.f };
    double m_BGMResumeTime { 0 };
    std::optional<ListenerList<bool>::Id> m_FocusListener;
};

}
