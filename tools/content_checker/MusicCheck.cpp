/*
 * Decodes each music track to samples, mixes it down to mono and measures its length, loudness and
 * pitches. CheckMusic picks the tracks and hands each to CheckTrack, which reads the samples in
 * the format of the audio device and passes the mono mix to CountPitches. An undecodable or silent
 * track ends its own checks early, while one that is too short is still measured further.
 */
#include "MusicCheck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include <SDL_mixer.h>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace checker {

namespace {

constexpr double kMinimumSeconds = 30.0;
constexpr int kMinimumPitches = 5;
constexpr float kSilence = 0.02f;

void CheckTrack(const std::filesystem::path& file, Problems& problems)
{
    const std::string shown = ContentFolders::Shown(file);
    auto clip = engine::AudioClip::FromFile(file);
    Mix_Chunk* chunk = clip ? clip->ChunkAt(1.f) : nullptr;
    // A null clip also leaves chunk null, so the first test keeps Failed() from being called on no
    // clip.
    if (!chunk || clip->Failed()) {
        problems.Add(shown, "", "", "the music cannot be decoded");
        return;
    }
    const int channels = engine::AudioSystem::OutputChannels();
    const int rate = engine::AudioSystem::Frequency();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes: 176400 bytes of 16-bit stereo are 44100 frames, one second at 44100 Hz.
    const size_t frames = chunk->alen / sizeof(int16_t) / size_t(channels);
    std::vector<float> mono(frames);
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[i * size_t(channels) + size_t(c)] / 32768.f;
        mono[i] = sum / float(channels);
        peak = std::max(peak, std::abs(mono[i]));
    }
    const double seconds = double(frames) / rate;
    if (seconds < kMinimumSeconds)
        problems.Add(shown, "", "", fmt::format("the loop lasts {:.1f} s; a loop needs at least {:.0f} s", seconds, kMinimumSeconds));
    if (peak < kSilence) {
        problems.Add(shown, "", "", "the music is silent");
        return;
    }
    if (int pitches = CountPitches(mono, rate); pitches < kMinimumPitches)
        problems.Add(shown, "", "", fmt::format("only {} different pitches are heard; a melody needs more", pitches));
}

}

int CountPitches(const std::vector<float>& mono, int rate)
{
    // Half the rate is plenty for pitches below 1 kHz and halves the work.
    std::vector<float> half(mono.size() / 2);
    for (size_t i = 0; i < half.size(); ++i)
        half[i] = 0.5f * (mono[2 * i] + mono[2 * i + 1]);
    const int halfRate = rate / 2;
    const size_t window = 2048;
    const size_t hop = size_t(halfRate / 5);
    // Periods in samples for 1000 Hz down to 60 Hz: at a rate of 44100, halfRate is 22050 and the
    // lags run from 22 to 367.
    const int shortestLag = halfRate / 1000, longestLag = halfRate / 60;
    std::set<int> notes;
    // The bound keeps x[i + lag] inside the buffer at the longest lag; input too short for one
    // window gives 0 pitches.
    for (size_t start = 0; start + window + size_t(longestLag) < half.size(); start += hop) {
        const float* x = half.data() + start;
        double energy = 0;
        for (size_t i = 0; i < window; ++i)
            energy += double(x[i]) * x[i];
        if (energy / double(window) < 1e-5)
            continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = shortestLag; lag <= longestLag; ++lag) {
            double sum = 0, shifted = 0;
            for (size_t i = 0; i < window; ++i) {
                sum += double(x[i]) * x[i + size_t(lag)];
                shifted += double(x[i + size_t(lag)]) * x[i + size_t(lag)];
            }
            // Dividing by both energies makes r independent of loudness; the tiny term avoids a
            // division by zero.
            double r = sum / std::sqrt(energy * shifted + 1e-12);
            if (r > best) {
                best = r;
                bestLag = lag;
            }
        }
        // Windows without a clear period count for nothing. A lag of 50 at 22050 Hz is 441 Hz,
        // which rounds to note 69.
        if (best > 0.5 && bestLag > 0)
            notes.insert(int(std::lround(69 + 12 * std::log2(double(halfRate) / bestLag / 440.0))));
    }
    return int(notes.size());
}

void CheckMusic(const Content& content, Problems& problems)
{
    for (const std::string& name : content.Folders.BundleNames("bgm", "Sounds/BGM", ".ogg"))
        CheckTrack(*content.Folders.BundleFile("bgm", "Sounds/BGM/" + name + ".ogg"), problems);
    for (const char* name : { "TITLE", "LOBBY" }) {
        if (auto file = content.Folders.ResourceFile(std::string("Sounds/BGM/") + name + ".ogg"))
            CheckTrack(*file, problems);
        else
            problems.Add(std::string("Sounds/BGM/") + name + ".ogg (app resources)", "", "", "the interface music is missing");
    }
}

}
