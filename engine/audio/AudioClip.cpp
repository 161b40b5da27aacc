#include "engine/audio/AudioClip.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int PitchKey(float pitch)
{
    // Thousandths make near-equal pitches share one copy: 1.0004 gives 1000 and plays the original
    // chunk. After clamping, keys run from 250 to 4000.
    return int(std::lround(std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch) * 1000.f));
}

// The minimum of one channel keeps this divisor above zero while the device is closed and reports
// 0 channels. 16-bit stereo gives 4 bytes.
size_t FrameBytes() { return sizeof(int16_t) * size_t(std::max(1, AudioSystem::OutputChannels())); }

/// For a WAVE file, the first chunk that claims more bytes than the file holds, described; empty when
/// every chunk fits (or it is no WAVE file). SDL allocates what a chunk claims before it reads, so
/// a 100-byte file whose data chunk claims 4 GB would ask for 4 GB.
std::string OversizedWaveChunk(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return {};
    size_t at = 12;
    while (bytes.size() - at >= 8) {
        const auto* size = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
        const uint64_t claimed = uint64_t(size[0]) | uint64_t(size[1]) << 8 | uint64_t(size[2]) << 16 | uint64_t(size[3]) << 24;
        const size_t left = bytes.size() - at - 8;
        if (claimed > left)
            return fmt::format("the WAVE chunk at byte {} claims {} bytes where the file holds {} more", at, claimed, left);
        at += 8 + size_t(claimed) + size_t(claimed & 1);
        if (at >= bytes.size())
            break;
    }
    return {};
}

}

AudioClip::AudioClip(std::string name, std::string bytes)
    : m_Name(std::move(name))
    , m_Bytes(std::move(bytes))
{
}

AudioClip::~AudioClip() { Release(); }

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes)
{
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), std::move(bytes)));
    // Decoding now, when a device is open, reports a bad clip where it is loaded, not where it plays.
    clip->EnsureDecoded();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file)
{
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        std::shared_ptr<AudioClip> clip(new AudioClip(file.string(), {}));
        clip->Fail("the file cannot be read");
        return clip;
    }
    return FromBytes(file.string(), std::move(*bytes));
}

std::shared_ptr<AudioClip> AudioClip::FromResource(std::string_view resourcePath)
{
    if (auto file = ResourceFolder::Resolve(resourcePath))
        return FromFile(*file);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::string(resourcePath), {}));
    clip->Fail("no such file in the resource folder");
    return clip;
}

void AudioClip::Fail(std::string_view why)
{
    if (!m_Failed)
        Log::Error("AudioClip \"{}\": {}; it plays as silence", m_Name, why);
    m_Failed = true;
}

void AudioClip::Release()
{
    // Freeing a chunk halts the channels that play it, so no channel is left reading freed samples;
    // the pitched chunks do not own their samples, hence chunk first, vector after (see Pitched).
    m_Pitched.clear();
    m_Chunk.reset();
}

bool AudioClip::EnsureDecoded()
{
    if (m_Failed || !AudioSystem::IsOpen())
        return false;
    if (m_Chunk && m_Generation == AudioSystem::DeviceGeneration())
        return true;
    Release();
    if (m_Bytes.empty()) {
        Fail("it is empty");
        return false;
    }
    if (std::string oversized = OversizedWaveChunk(m_Bytes); !oversized.empty()) {
        Fail("cannot decode it (" + oversized + ")");
        return false;
    }
    // Closed here rather than by SDL_mixer (freesrc 0): on some failures it leaves the stream open.
    SDL_RWops* rw = SDL_RWFromConstMem(m_Bytes.data(), int(m_Bytes.size()));
    m_Chunk.reset(rw ? Mix_LoadWAV_RW(rw, 0) : nullptr);
    if (rw)
        SDL_RWclose(rw);
    if (!m_Chunk) {
        Fail(fmt::format("cannot decode it ({})", Mix_GetError()));
        return false;
    }
    if (m_Chunk->alen < FrameBytes()) {
        Release();
        Fail("it holds no sound");
        return false;
    }
    m_Generation = AudioSystem::DeviceGeneration();
    return true;
}

size_t AudioClip::Frames() { return EnsureDecoded() ? m_Chunk->alen / FrameBytes() : 0; }

double AudioClip::Length()
{
    size_t frames = Frames();
    return frames ? double(frames) / double(AudioSystem::Frequency()) : 0.0;
}

Mix_Chunk* AudioClip::ChunkAt(float pitch)
{
    if (!EnsureDecoded())
        return nullptr;
    int key = PitchKey(pitch);
    if (key == 1000)
        return m_Chunk.get();
    if (auto it = m_Pitched.find(key); it != m_Pitched.end())
        return it->second.Chunk.get();
    if (m_Pitched.size() >= kMaxPitchedCopies) {
        auto oldest = std::min_element(m_Pitched.begin(), m_Pitched.end(),
            [](auto& a, auto& b) { return a.second.Order < b.second.Order; });
        m_Pitched.erase(oldest);
    }
    // Mix_OpenAudio keeps the 16-bit format it was asked for, so decoded chunks are always 16-bit.
    int channels = AudioSystem::OutputChannels();
    Pitched pitched;
    pitched.Samples = ResampleLinear(reinterpret_cast<const int16_t*>(m_Chunk->abuf), Frames(), channels, key / 1000.0);
    pitched.Chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.Samples.data()),
        Uint32(pitched.Samples.size() * sizeof(int16_t))));
    if (!pitched.Chunk)
        return m_Chunk.get();
    pitched.Order = ++m_PitchedOrder;
    return m_Pitched.emplace(key, std::move(pitched)).first->second.Chunk.get();
}

size_t AudioClip::FramesAt(float pitch)
{
    Mix_Chunk* chunk = ChunkAt(pitch);
    return chunk ? chunk->alen / FrameBytes() : 0;
}

}
