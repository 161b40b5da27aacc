/*
 * Decodes a generated clip of known pictures from first frame to last, checking size, rate,
 * length, time stamps and pixels, then seeks back and expects the first picture again.
 */
#include "engine/video/VideoDecoder.h"
#include "StepClip.h"
#include <vector>

using namespace video_test;

TEST(VideoDecoder, ReportsTheClipAndDecodesEveryFrameInOrderThenSeeksBack)
{
    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(ClipFile("frames.mp4")));
    EXPECT_EQ(decoder.Width(), kWidth);
    EXPECT_EQ(decoder.Height(), kHeight);
    EXPECT_NEAR(decoder.FrameRate(), kFrameRate, 1e-6);
    EXPECT_NEAR(decoder.Duration(), kFrames / kFrameRate, 1e-3);

    // Four bytes per pixel and no row padding, so the buffer is exactly pitch times height.
    int pitch = kWidth * 4;
    std::vector<uint8_t> pixels(size_t(pitch) * kHeight);
    int count = 0;
    while (decoder.Advance()) {
        // Frame n is stamped n / rate, the first one at 0.
        EXPECT_NEAR(decoder.CurrentFrameTime(), count / kFrameRate, 1e-6);
        ASSERT_TRUE(decoder.ConvertCurrent(pixels.data(), pitch));
        EXPECT_TRUE(IsStepFrame(pixels.data(), pitch, count));
        ++count;
    }
    EXPECT_EQ(count, kFrames);
    EXPECT_FALSE(decoder.Failed());
    EXPECT_FALSE(decoder.NextFrameTime());

    ASSERT_TRUE(decoder.SeekToStart());
    ASSERT_TRUE(decoder.Advance());
    EXPECT_NEAR(decoder.CurrentFrameTime(), 0, 1e-6);
    ASSERT_TRUE(decoder.ConvertCurrent(pixels.data(), pitch));
    EXPECT_TRUE(IsStepFrame(pixels.data(), pitch, 0));
}
