// What the mixer really outputs, captured through SDL's disk driver.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include <SDL_mixer.h>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;
using namespace audio_test;

namespace {

class AudioCapture : public testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        m_Source = m_Scene.CreateRoot("Speaker")->AddComponent<AudioSource>();
    }

    /// Everything the mixer output while `play` started sounds, until they all ended. Clips must be
    /// made inside `play`, with the device open, or they decode on first use.
    std::vector<int16_t> Capture(const std::function<void()>& play)
    {
        DiskCapture capture;
        if (!capture.Open()) {
            ADD_FAILURE() << "the disk audio driver does not open";
            return {};
        }
        play();
        capture.WaitUntilQuiet();
        return capture.Finish();
    }

    Scene m_Scene;
    AudioSource* m_Source { nullptr };
};

std::shared_ptr<AudioClip> Clip(const std::vector<int16_t>& samples) { return AudioClip::FromBytes("tone.wav", WavBytes(samples)); }

}

TEST_F(AudioCapture, ToneIsHeardAtItsVolumeAndNotAtAllWhenMuted)
{
    struct Case {
        float Volume;
        bool Mute;
        int MinPeak, MaxPeak;
    };
    // The clip's amplitude is 12000; the mixer scales by volume in steps of 1/128.
    const Case cases[] = {
        { 1.0f, false, 11500, 12500 },
        { 0.5f, false, 5700, 6300 },
        { 0.0f, false, 0, 0 },
        { 1.0f, true, 0, 0 },
    };
    auto tone = Tone(0.25, 440);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.Volume << " mute " << c.Mute);
        auto out = Capture([&] {
            m_Source->SetVolume(c.Volume);
            m_Source->SetMute(c.Mute);
            m_Source->SetClip(Clip(tone));
            m_Source->Play();
            EXPECT_TRUE(m_Source->IsPlaying()) << "a silent source still plays";
        });
        ASSERT_GT(out.size(), 2 * tone.size()) << "the capture holds less than the clip";
        EXPECT_GE(Peak(out), c.MinPeak);
        EXPECT_LE(Peak(out), c.MaxPeak);
    }
}

TEST_F(AudioCapture, PitchTwoIsAnOctaveUpAndEndsInHalfTheTime)
{
    auto tone = Tone(0.4, 440);
    size_t pitchedFrames = 0;
    auto normal = Capture([&] {
        m_Source->SetClip(Clip(tone));
        m_Source->Play();
    });
    auto pitched = Capture([&] {
        m_Source->SetClip(Clip(tone));
        m_Source->SetPitch(2);
        m_Source->Play();
        pitchedFrames = m_Source->Clip()->FramesAt(2);
    });

    Span a = LoudSpan(normal), b = LoudSpan(pitched);
    ASSERT_GT(a.Frames(), 0u);
    ASSERT_GT(b.Frames(), 0u);
    EXPECT_NEAR(double(b.Frames()) / double(a.Frames()), 0.5, 0.01);
    EXPECT_NEAR(double(b.Frames()), double(pitchedFrames), 0.01 * double(pitchedFrames));
    EXPECT_NEAR(ToneFrequency(normal, a, kRate), 440, 10);
    EXPECT_NEAR(ToneFrequency(pitched, b, kRate), 880, 15);
}

TEST_F(AudioCapture, OneShotsOverlapAndAddUp)
{
    // A steady level makes the overlap visible as a sum, whatever buffer each one-shot starts in.
    auto out = Capture([&] {
        // Clips made on the spot: the source keeps each alive until its one-shot is over. The device
        // is held while they start, so a busy machine cannot let one end before the last begins.
        auto first = Clip(Level(0.3, 5000)), second = Clip(Level(0.3, 5000)), third = Clip(Level(0.3, 5000));
        SDL_LockAudio();
        m_Source->PlayOneShot(std::move(first));
        m_Source->PlayOneShot(std::move(second));
        m_Source->PlayOneShot(std::move(third), 0.5f);
        SDL_UnlockAudio();
        EXPECT_EQ(Mix_Playing(-1), 3) << "each one-shot takes a channel of its own";
        EXPECT_TRUE(m_Source->IsPlaying());
    });
    EXPECT_NEAR(Peak(out), 12500, 300);
}
