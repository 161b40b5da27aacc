#pragma once
// AudioClip: one sound (WAV, OGG, or any format SDL_mixer reads), decoded whole into the device's
// format, so that any number of sources can play clips at once, music loops included, and every clip
// can be pitched. SDL_mixer's single streamed music track is not used: two background loops could not
// cross-fade through it. The cost is memory: about 10 MB per minute of stereo sound.
//
// A clip keeps its encoded bytes and decodes when first needed with the device open (again after the
// device was reopened). A clip that cannot be read or decoded is reported once, naming it, and then
// plays as silence of length zero. Shared by the sources that play it; main thread only.
#include "engine/handles/MixerHandles.h"
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace engine {

class AudioClip {
public:
    /// A clip from encoded bytes; `name` is what messages call it (a path, usually).
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes);
    /// A clip from a file; a missing file is reported now and gives a silent clip.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
    /// A clip from the app's resource folder ("Sound/UI/Click.wav").
    static std::shared_ptr<AudioClip> FromResource(std::string_view resourcePath);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_Name; }
    /// It could not be read or decoded (reported once); it plays as silence.
    bool Failed() const { return m_Failed; }

    /// Frames at pitch 1 in the device's format; 0 while no device is open or when it failed.
    size_t Frames();
    /// Seconds at pitch 1; 0 while no device is open or when it failed.
    double Length();

    /// The chunk that plays this clip at a pitch (clamped to kMinPitch..kMaxPitch), made on first
    /// use and kept; null means silence. Valid until the clip dies or the device closes.
    Mix_Chunk* ChunkAt(float pitch);
    /// Frames of ChunkAt(pitch).
    size_t FramesAt(float pitch);

    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.f;
    /// Pitched copies kept per clip; beyond that the oldest is dropped (and stops if it still plays).
    static constexpr size_t kMaxPitchedCopies = 8;

private:
    AudioClip(std::string name, std::string bytes);
    /// Makes sure the decoded chunk belongs to the open device; false means silence.
    bool EnsureDecoded();
    void Release();
    void Fail(std::string_view why);

    struct Pitched {
        std::vector<int16_t> Samples;
        ChunkPtr Chunk;   ///< after Samples, so it goes first: it reads them and does not own them
        uint64_t Order { 0 };
    };

    std::string m_Name;
    std::string m_Bytes;
    ChunkPtr m_Chunk;
    uint32_t m_Generation { 0 };
    bool m_Failed { false };
    /// Pitch in thousandths → its resampled copy.
    std::map<int, Pitched> m_Pitched;
    uint64_t m_PitchedOrder { 0 };
};

}
