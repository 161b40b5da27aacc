#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include <SDL_mixer.h>
#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <unistd.h>

namespace audio_test {

// The length is cut to whole samples: 0.25 s gives 11025. At 440 Hz one period spans about 100
// samples.
std::vector<int16_t> Tone(double seconds, double hz, int16_t amplitude)
{
    std::vector<int16_t> out(size_t(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate)));
    return out;
}

std::vector<int16_t> Level(double seconds, int16_t level) { return std::vector<int16_t>(size_t(seconds * kRate), level); }

std::string WavBytes(const std::vector<int16_t>& samples, int rate)
{
    std::string out;
    // Bytes go out low first whatever the host's order: 44100 (0xAC44) becomes 44 AC 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { out.push_back(char(v & 0xff)); out.push_back(char(v >> 8)); };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    out += "RIFF";
    // 36 counts what follows this field before the samples: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);                 // PCM
    u16(1);                 // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2)); // bytes per second
    u16(2);                 // bytes per frame
    u16(16);
    out += "data";
    u32(dataBytes);
    for (int16_t s : samples)
        u16(uint16_t(s));
    return out;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::filesystem::path TestFolder()
{
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    auto folder = std::filesystem::path(testing::TempDir()) / ("quillory_audio_" + name + "_" + std::to_string(getpid()));
    // A second call in one test, DiskCapture's constructor included, empties the folder the first
    // one returned.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

DiskCapture::DiskCapture()
    : m_File(TestFolder() / "capture.raw")
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", m_File.c_str(), 1);
    // Milliseconds the driver sleeps per buffer: 1 instead of the buffer's real duration makes the
    // capture run about twenty times faster than real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
}

DiskCapture::~DiskCapture()
{
    engine::AudioSystem::Close();
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LogPriority(m_AudioLogPriority));
}

bool DiskCapture::Open()
{
    // The driver warns loudly, as it should in a game; in these tests writing to a file is the point.
    m_AudioLogPriority = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
    return engine::AudioSystem::Open();
}

void DiskCapture::WaitUntilQuiet()
{
    // Gives up after 1000 waits of 5 ms, about 5 s. Paused channels count as playing, so they use
    // up the whole limit.
    for (int i = 0; i < 1000 && Mix_Playing(-1) > 0; ++i)
        SDL_Delay(5);
    // The last mixed buffer reaches the file after the mixer marked its channel free.
    SDL_Delay(20);
}

std::vector<int16_t> DiskCapture::Finish()
{
    // Closing first stops the driver's writing, so the file is complete when read.
    engine::AudioSystem::Close();
    std::ifstream in(m_File, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

Span LoudSpan(const std::vector<int16_t>& stereo, int threshold)
{
    Span span;
    bool found = false;
    // Steps over whole frames; quiet ones between loud ones stay inside the span. With {0,0,
    // 300,0, 0,-250, 0,0} and threshold 200, First is 1 and End is 3.
    for (size_t f = 0; f + 1 < stereo.size(); f += 2) {
        if (std::max(std::abs(int(stereo[f])), std::abs(int(stereo[f + 1]))) > threshold) {
            if (!found)
                span.First = f / 2;
            found = true;
            span.End = f / 2 + 1;
        }
    }
    return span;
}

int Peak(const std::vector<int16_t>& stereo)
{
    int peak = 0;
    for (int16_t s : stereo)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

double ToneFrequency(const std::vector<int16_t>& stereo, Span span, int rate)
{
    // The sign turns from negative to non-negative once per cycle, so 110 crossings in 11025
    // frames at 44100 Hz give 440 Hz.
    int crossings = 0;
    for (size_t f = span.First + 1; f < span.End; ++f)
        if (stereo[2 * (f - 1)] < 0 && stereo[2 * f] >= 0)
            ++crossings;
    return span.Frames() ? crossings * double(rate) / double(span.Frames()) : 0;
}

}
