/*
 * Builds a new interleaved buffer by walking the output frames and blending, channel by channel,
 * the two input frames around each read position.
 */
#include "engine/audio/Resample.h"
#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> ResampleLinear(const int16_t* samples, size_t frames, int channels, double pitch)
{
    if (frames == 0 || channels <= 0)
        return {};
    // Written as a negation so that NaN also falls back to 1.
    if (!(pitch > 0))
        pitch = 1;
    size_t outFrames = std::max<size_t>(1, size_t(std::llround(double(frames) / pitch)));
    std::vector<int16_t> out(outFrames * size_t(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        // The position is computed from the index, not accumulated, so long clips do not drift.
        double position = double(i) * pitch;
        // With 4 frames at pitch 0.5, output frame 7 reads position 3.5: a and b both clamp to 3,
        // so the last frame is held.
        size_t a = std::min(size_t(position), frames - 1);
        size_t b = std::min(a + 1, frames - 1);
        double t = position - double(a);
        if (t > 1)
            t = 1;
        for (int c = 0; c < channels; ++c) {
            double va = samples[a * channels + c];
            double vb = samples[b * channels + c];
            out[i * channels + c] = int16_t(std::lround(va + (vb - va) * t));
        }
    }
    return out;
}

}
