#pragma once
// Changing the pitch of decoded sound by resampling it: pitch 2 reads the samples twice as fast, so the
// result is half as long and one octave higher. SDL_mixer has no pitch control of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Interleaved 16-bit frames of `channels` samples read at `pitch` times the speed, with linear
/// interpolation between neighbouring frames; round(frames / pitch) frames come out (at least one
/// when there was any input). A pitch that is not positive is taken as 1.
std::vector<int16_t> ResampleLinear(const int16_t* samples, size_t frames, int channels, double pitch);

}
