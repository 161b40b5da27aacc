#pragma once
// The pictures of the generated test clips, shared by the generator and the tests that check what a
// decoder shows. "Steps" frames are told apart by their background colour and by the row of a white
// bar; "moving" frames are a drifting gradient with a sliding square, to give an encoder real work.
#include <cstdint>

namespace video_frames {

struct Rgb {
    uint8_t R { 0 }, G { 0 }, B { 0 };
};

/// How many distinct "steps" frames exist (three levels per channel).
constexpr int kStepFrameLimit = 27;

/// Background of steps frame i: each channel takes one of three levels far apart, so any two frames
/// differ by at least 88 in some channel, far beyond what H.264 compression changes.
constexpr Rgb StepBackground(int i)
{
    constexpr uint8_t kLevels[3] = { 40, 128, 216 };
    return { kLevels[i % 3], kLevels[(i / 3) % 3], kLevels[(i / 9) % 3] };
}

constexpr Rgb kStepBar { 255, 255, 255 };

/// Rows [first, first + height) of the white bar of frame i of n, drawn in the left half only.
constexpr int StepBarTop(int i, int height, int n) { return i * height / n; }
constexpr int StepBarBottom(int i, int height, int n) { return (i + 1) * height / n; }

/// Where to sample: the bar's centre (left quarter) and a bar-free spot (right half).
constexpr int StepBarSampleX(int width) { return width / 4; }
constexpr int StepBarSampleY(int i, int height, int n) { return (StepBarTop(i, height, n) + StepBarBottom(i, height, n)) / 2; }
constexpr int StepBackgroundSampleX(int width) { return width * 3 / 4; }

constexpr Rgb StepPixel(int i, int n, int x, int y, int width, int height)
{
    bool inBar = x < width / 2 && y >= StepBarTop(i, height, n) && y < StepBarBottom(i, height, n);
    return inBar ? kStepBar : StepBackground(i);
}

constexpr Rgb MovingPixel(int i, int x, int y, int width, int height)
{
    int square = width / 5;
    int left = (i * 7) % (width - square);
    int top = (i * 11) % (height - square);
    if (x >= left && x < left + square && y >= top && y < top + square)
        return { 250, 240, 40 };
    return { uint8_t((x + i * 3) * 255 / (width + 3 * 255)), uint8_t((y + i * 5) % 256), uint8_t((x ^ y) + i) };
}

}
