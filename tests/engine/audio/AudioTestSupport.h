#pragma once
// Shared by the audio tests: clips generated as WAV bytes, a unique folder per test, and a capture of
// the mixed output through SDL's disk driver.
#include "support/KeptProcessState.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

constexpr int kRate = 44100;

/// Mono 16-bit samples of a sine tone.
std::vector<int16_t> Tone(double seconds, double hz, int16_t amplitude = 12000);
/// Mono 16-bit samples of a steady level, so that overlapping sounds show as a sum.
std::vector<int16_t> Level(double seconds, int16_t level);
/// A canonical PCM WAV file of mono samples.
std::string WavBytes(const std::vector<int16_t>& samples, int rate = kRate);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

/// A fresh folder for the running test (test name + pid), so tests can run in parallel.
std::filesystem::path TestFolder();

/// Sets the driver for the next AudioSystem::Open of this process.
void UseDummyDriver();

/// Records everything the mixer outputs between Open and Finish into a raw file of stereo frames.
class DiskCapture {
public:
    DiskCapture();
    ~DiskCapture();
    /// Opens the AudioSystem on the disk driver; false if this SDL has no disk driver.
    bool Open();
    /// Waits until no channel sounds any more (bounded, so a fault cannot hang the test run).
    void WaitUntilQuiet();
    /// Closes the device and returns the interleaved stereo samples it wrote.
    std::vector<int16_t> Finish();

private:
    testsupport::KeptProcessState m_KeptState;   // the driver variables go back as they were
    std::filesystem::path m_File;
    int m_AudioLogPriority { 0 };
};

/// First and one-past-last frame whose louder channel exceeds the threshold (both 0 when none does).
struct Span {
    size_t First { 0 };
    size_t End { 0 };
    size_t Frames() const { return End - First; }
};
Span LoudSpan(const std::vector<int16_t>& stereo, int threshold = 200);
int Peak(const std::vector<int16_t>& stereo);
/// Frequency of a tone from the left channel's upward zero crossings inside a span.
double ToneFrequency(const std::vector<int16_t>& stereo, Span span, int rate);

}
