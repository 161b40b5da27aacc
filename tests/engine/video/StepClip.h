#pragma once
// The build's test clips (tools/video_frames) and checks that a picture is the "steps" frame rendered
// for an index, sampled at a few pixels with a tolerance for H.264 compression.
#include "tools/video_frames/FramePattern.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace video_test {

constexpr int kWidth = 160;
constexpr int kHeight = 288;
constexpr int kFrames = 20;
constexpr double kFrameRate = 10;
/// Compression and the colour-space round trip move a channel by a few steps; frames differ by 88+.
constexpr int kTolerance = 24;

inline std::filesystem::path ClipFile(const char* name)
{
    return std::filesystem::path(QUILLORY_BUILD_DIR) / "test-data" / "video" / name;
}

/// A pixel of a kPixelFormat (ARGB8888) picture.
inline video_frames::Rgb PixelAt(const void* pixels, int pitch, int x, int y)
{
    uint32_t v = static_cast<const uint32_t*>(static_cast<const void*>(static_cast<const uint8_t*>(pixels) + y * pitch))[x];
    return { uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v) };
}

inline bool Near(video_frames::Rgb a, video_frames::Rgb b)
{
    return std::abs(a.R - b.R) <= kTolerance && std::abs(a.G - b.G) <= kTolerance && std::abs(a.B - b.B) <= kTolerance;
}

/// Whether the picture is steps frame `index`: its background, its bar, and no bar where the next
/// frame's would be.
inline testing::AssertionResult IsStepFrame(const void* pixels, int pitch, int index)
{
    using namespace video_frames;
    auto show = [](Rgb c) { return "(" + std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) + ")"; };
    struct Probe {
        int X, Y;
        Rgb Expected;
        const char* What;
    };
    int other = (index + 1) % kFrames;
    Probe probes[] = {
        { StepBackgroundSampleX(kWidth), kHeight / 2, StepBackground(index), "background" },
        { StepBarSampleX(kWidth), StepBarSampleY(index, kHeight, kFrames), kStepBar, "bar" },
        { StepBarSampleX(kWidth), StepBarSampleY(other, kHeight, kFrames), StepBackground(index), "beside the bar" },
    };
    for (auto& p : probes) {
        Rgb got = PixelAt(pixels, pitch, p.X, p.Y);
        if (!Near(got, p.Expected))
            return testing::AssertionFailure() << "frame " << index << ": " << p.What << " at (" << p.X << "," << p.Y
                                               << ") is " << show(got) << ", expected " << show(p.Expected);
    }
    return testing::AssertionSuccess();
}

}
