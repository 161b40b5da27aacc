// Decoding clips, their pitched copies, and clips that cannot play.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resample.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include <SDL_mixer.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;
using namespace audio_test;

// Output length is the input length divided by pitch: 100 frames at 1.5 give 66.67, which becomes
// 67. A pitch of -1 is treated as 1, so all 100 frames remain. Negating the right channel exposes
// swapped or mixed channels.
TEST(Resample, LengthFollowsPitchAndRampsStayRamps)
{
    struct Case {
        double Pitch;
        size_t OutFrames;
    };
    // A ramp of 0, 10, 20, ... 990 on two channels (the right one negated).
    std::vector<int16_t> ramp;
    for (int i = 0; i < 100; ++i) {
        ramp.push_back(int16_t(10 * i));
        ramp.push_back(int16_t(-10 * i));
    }
    for (Case c : { Case { 2.0, 50 }, Case { 0.5, 200 }, Case { 1.5, 67 }, Case { 1.0, 100 }, Case { -1.0, 100 } }) {
        SCOPED_TRACE(c.Pitch);
        auto out = ResampleLinear(ramp.data(), 100, 2, c.Pitch);
        ASSERT_EQ(out.size(), 2 * c.OutFrames);
        double pitch = c.Pitch > 0 ? c.Pitch : 1;
        // Output frame i reads the source at i * pitch. At 0.5, frame 3 lies halfway between 10
        // and 20 and is 15; frame 199 would be 995 but holds at the last value, 990.
        for (size_t i = 0; i < c.OutFrames; ++i) {
            // Linear interpolation of a ramp is the ramp itself, up to its last frame.
            double expected = std::min(10.0 * double(i) * pitch, 990.0);
            ASSERT_NEAR(out[2 * i], expected, 0.5) << "frame " << i;
            ASSERT_NEAR(out[2 * i + 1], -expected, 0.5) << "frame " << i;
        }
    }
    EXPECT_TRUE(ResampleLinear(ramp.data(), 0, 2, 2.0).empty());
}

namespace {

class AudioClipTest : public testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        // The driver must be chosen before Open, and the device must be open before a test asks a
        // clip for frames, since nothing is decoded without one.
        UseDummyDriver();
        ASSERT_TRUE(AudioSystem::Open());
        m_Folder = TestFolder();
    }
    void TearDown() override { AudioSystem::Close(); }

    std::filesystem::path m_Folder;
};

}

TEST_F(AudioClipTest, PitchedCopiesAreMadeOnceAndHaveTheirLength)
{
    auto clip = AudioClip::FromBytes("tone.wav", WavBytes(Tone(0.5, 440)));
    // The frame counts below hold only when the device runs at the clip's own rate; at another
    // rate decoding would turn the 22050 frames into a different number.
    ASSERT_EQ(AudioSystem::Frequency(), kRate);
    EXPECT_EQ(clip->Frames(), size_t(0.5 * kRate));
    EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
    // Kept for its address: 2.0001 rounds to 2.000 and must return this same chunk, while pitch 1
    // has another.
    Mix_Chunk* doubled = clip->ChunkAt(2);
    EXPECT_EQ(clip->ChunkAt(2.0001f), doubled) << "pitches are cached to a thousandth";
    EXPECT_NE(clip->ChunkAt(1), doubled);
    EXPECT_EQ(clip->FramesAt(2), clip->Frames() / 2);
    EXPECT_NEAR(double(clip->FramesAt(100)), double(clip->Frames()) / AudioClip::kMaxPitch, 1) << "pitch is clamped";
    // More pitches than kept copies: the oldest goes, everything still plays.
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(clip->ChunkAt(0.5f + 0.1f * float(i)), nullptr);
}

TEST_F(AudioClipTest, DecodesAgainForANewDevice)
{
    auto clip = AudioClip::FromBytes("tone.wav", WavBytes(Tone(0.5, 440)));
    EXPECT_EQ(clip->Frames(), size_t(0.5 * kRate));
    // Decoded samples last only as long as the device they were made for. After the next Open the
    // clip decodes again at the new rate, into 24000 frames if the device grants 48000 Hz.
    AudioSystem::Close();
    EXPECT_EQ(clip->Frames(), 0u) << "no device, nothing decoded";
    AudioSettings settings;
    settings.Frequency = 48000;
    ASSERT_TRUE(AudioSystem::Open(settings));
    EXPECT_EQ(clip->Frames(), size_t(0.5 * AudioSystem::Frequency()));
}

TEST_F(AudioClipTest, BadClipIsReportedOnceByNameAndPlaysAsSilence)
{
    std::string wav = WavBytes(Tone(0.2, 440));
    struct Case {
        const char* File;
        std::string Bytes;
    };
    const Case cases[] = {
        { "garbage.wav", std::string(4000, 'x') },
        { "truncated_header.wav", wav.substr(0, 20) },
        { "empty.ogg", "" },
        { "silent_header.wav", WavBytes({}) },
        { "fake.ogg", "OggS" + std::string(500, '\x7f') },
        // SDL_mixer left the stream of this one open (a fuzz finding, seen by the sanitizer replay).
        { "short_magic.ogg", std::string("Og\x01\x00\xe0\xcf\x9b\x01&0\x01", 11) },
        { "missing.wav", "" },
    };
    Scene scene;
    auto* source = scene.CreateRoot("Speaker")->AddComponent<AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        auto file = m_Folder / c.File;
        if (std::string_view(c.File) != "missing.wav")
            WriteFile(file, c.Bytes);
        LogCapture log;
        auto clip = AudioClip::FromFile(file);
        source->SetClip(clip);
        for (int i = 0; i < 3; ++i) {
            source->Play();
            source->PlayOneShot(clip);
            EXPECT_FALSE(source->IsPlaying());
        }
        EXPECT_TRUE(clip->Failed());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.File));
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_F(AudioClipTest, WaveChunkClaimingMoreThanTheFileIsRefusedBeforeDecoding)
{
    // A real header whose data chunk claims 3.8 GB in a file of a few hundred bytes (a fuzz finding:
    // SDL allocated the claimed size before reading).
    std::string wav = WavBytes(Tone(0.01, 440));
    const size_t data = wav.find("data");
    ASSERT_NE(data, std::string::npos);
    const uint32_t claimed = 0xE4A1E99Eu;
    for (int i = 0; i < 4; ++i)
        wav[data + 4 + i] = char((claimed >> (8 * i)) & 0xff);
    LogCapture log;
    auto clip = AudioClip::FromBytes("claims_too_much.wav", wav);
    EXPECT_TRUE(clip->Failed());
    EXPECT_EQ(clip->Frames(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "claims_too_much.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "claims 3835816350 bytes"));
}

TEST_F(AudioClipTest, OggMusicDecodesIntoAClipSeveralSourcesPlayAtOnce)
{
    auto wav = m_Folder / "loop.wav";
    auto ogg = m_Folder / "loop.ogg";
    WriteFile(wav, WavBytes(Tone(0.5, 440)));
    std::string command = "ffmpeg -loglevel error -y -i '" + wav.string() + "' -c:a libvorbis '" + ogg.string() + "'";
    // A missing ffmpeg or Vorbis encoder gives a non-zero status and skips the test instead of
    // failing it.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "ffmpeg cannot make an OGG file here";

    LogCapture log;
    auto clip = AudioClip::FromFile(ogg);
    ASSERT_FALSE(clip->Failed());
    EXPECT_NEAR(clip->Length(), 0.5, 0.03);
    Scene scene;
    // Both sources share one clip, and each must still get its own channel; looping keeps the
    // sounds from ending before the count.
    for (const char* name : { "Music A", "Music B" }) {
        auto* source = scene.CreateRoot(name)->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    }
    EXPECT_EQ(Mix_Playing(-1), 2) << "two background loops at once, as in a cross-fade";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(AudioSystem, WithoutADeviceItSaysSoOnceAndEverythingIsSilent)
{
    Time::Reset();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    EXPECT_FALSE(AudioSystem::Open());
    // Restored at once, as the environment outlives this test and later ones in the process open
    // the device too.
    UseDummyDriver();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without sound"));

    auto clip = AudioClip::FromBytes("tone.wav", WavBytes(Tone(0.2, 440)));
    Scene scene;
    auto* source = scene.CreateRoot("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->IsPlaying()) << "a story step waiting for this sound must not wait for ever";
    source->Pause();
    source->UnPause();
    source->SetVolume(0.3f);
    source->Stop();
    EXPECT_FALSE(clip->Failed()) << "the clip is fine; the device is missing";
    // Still the one error from Open: none of the calls above may log another.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(AudioSystem, OpensOnceInStereoWithItsChannels)
{
    UseDummyDriver();
    AudioSettings settings;
    settings.MixChannels = 4;
    ASSERT_TRUE(AudioSystem::Open(settings));
    // This call carries default settings, yet the four channels checked below show that they are
    // not applied.
    EXPECT_TRUE(AudioSystem::Open()) << "opening again keeps the device";
    EXPECT_EQ(AudioSystem::OutputChannels(), 2);
    EXPECT_EQ(AudioSystem::MixChannels(), 4);

    // 0.8 s keeps the first four sounds running in real time until the fifth is asked for.
    auto clip = AudioClip::FromBytes("tone.wav", WavBytes(Tone(0.8, 440)));
    LogCapture log;
    std::vector<Voice> voices;
    for (int i = 0; i < 5; ++i)
        voices.push_back(AudioSystem::Play(clip->ChunkAt(1), false, 1));
    EXPECT_EQ(voices[4].Channel, -1) << "a fifth sound finds no channel";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "all 4 mixing channels are busy"));
    EXPECT_TRUE(AudioSystem::IsSounding(voices[0]));

    AudioSystem::Close();
    EXPECT_FALSE(AudioSystem::IsOpen());
    // A voice from before Close must not count as sounding once its device is gone.
    EXPECT_FALSE(AudioSystem::IsSounding(voices[0]));
    EXPECT_EQ(AudioSystem::Play(clip->ChunkAt(1), false, 1).Channel, -1);
}
