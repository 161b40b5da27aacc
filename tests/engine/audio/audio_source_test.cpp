// AudioSource state on the dummy driver: what it reports follows the engine clock, what it does to
// the mixer's channels follows its calls and its lifecycle.
#include "AudioTestSupport.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace audio_test;

namespace {

// Two clocks matter here: the source's Time and IsPlaying follow the engine clock, which the tests
// move with Advance, while the dummy device consumes sound in real time. m_Scene outlives
// TearDown, so sources left in it are destroyed after the device has closed.
class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        Time::Reset();
        UseDummyDriver();
        ASSERT_TRUE(AudioSystem::Open());
        m_Node = m_Scene.CreateRoot("Speaker");
        m_Source = m_Node->AddComponent<AudioSource>();
        // Long enough that the dummy device, which consumes in real time, is still on it at the checks.
        m_Clip = AudioClip::FromBytes("voice.wav", WavBytes(Tone(0.8, 440)));
        m_Source->SetClip(m_Clip);
    }
    void TearDown() override { AudioSystem::Close(); }

    // Starts an engine frame of this length without waiting, so even 5 s pass at once.
    static void Advance(double seconds) { Time::BeginFrame(float(seconds)); }

    Scene m_Scene;
    Node* m_Node { nullptr };
    AudioSource* m_Source { nullptr };
    std::shared_ptr<AudioClip> m_Clip;
};

}

TEST_F(AudioSourceTest, PlaysForTheClipLengthByTheEngineClock)
{
    m_Source->Play();
    EXPECT_TRUE(m_Source->IsPlaying());
    Advance(0.5);
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_NEAR(m_Source->Time(), 0.5, 1e-3);
    // 0.5 + 0.31 = 0.81 s, just past the 0.8 s clip; an ended clip reports time 0.
    Advance(0.31);
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_EQ(m_Source->Time(), 0);
}

TEST_F(AudioSourceTest, PitchTwoRunsTwiceAsFastAndEndsAtHalfTheLength)
{
    m_Source->SetPitch(2);
    m_Source->Play();
    Advance(0.2);
    EXPECT_NEAR(m_Source->Time(), 0.4, 1e-3) << "Time counts seconds of the clip";
    // 0.39 s at pitch 2 is 0.78 s of the clip, still short of 0.8; the next 0.02 s bring it to
    // 0.82.
    Advance(0.19);
    EXPECT_TRUE(m_Source->IsPlaying());
    Advance(0.02);
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_NEAR(double(m_Clip->FramesAt(2)), double(m_Clip->Frames()) / 2, 1);
}

TEST_F(AudioSourceTest, LoopPlaysOnAndTimeWraps)
{
    m_Source->SetLoop(true);
    m_Source->Play();
    // Two and a half passes of 0.8 s: 2.0 - 2 * 0.8 leaves 0.4.
    Advance(2.0);
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_NEAR(m_Source->Time(), 0.4, 1e-3);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndChannelUnPauseResumesStopEnds)
{
    m_Source->Play();
    Advance(0.2);
    m_Source->Pause();
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_TRUE(m_Source->IsPaused());
    EXPECT_EQ(Mix_Paused(-1), 1);
    // Were the pause ignored, 5.2 s would be far past the end and Time would be 0.
    Advance(5.0);
    EXPECT_NEAR(m_Source->Time(), 0.2, 1e-3) << "a paused clip does not move on";

    m_Source->UnPause();
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Continues from the held 0.2, so the 5 s of pause stay out of the sum.
    Advance(0.1);
    EXPECT_NEAR(m_Source->Time(), 0.3, 1e-3);

    m_Source->Stop();
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_FALSE(m_Source->IsPaused());
    EXPECT_EQ(m_Source->Time(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsOnOneChannelOneShotsTakeTheirOwn)
{
    m_Source->Play();
    Advance(0.3);
    m_Source->Play();
    EXPECT_NEAR(m_Source->Time(), 0, 1e-6);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the restarted clip replaced the first";

    m_Source->PlayOneShot(m_Clip, 0.5f);
    m_Source->PlayOneShot(m_Clip, 0.5f);
    // One channel for the clip and one for each one-shot.
    EXPECT_EQ(Mix_Playing(-1), 3);
    m_Source->Pause();
    EXPECT_EQ(Mix_Paused(-1), 3) << "pause holds the one-shots too";
    m_Source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, StopsItsSoundsWhenDisabledDeactivatedOrDestroyed)
{
    struct Case {
        const char* Name;
        // A plain function pointer; the lambdas below convert to it because they capture nothing
        // and get all they act on as arguments.
        void (*Act)(Scene&, Node*, AudioSource*);
    };
    const Case cases[] = {
        { "component disabled", [](Scene&, Node*, AudioSource* s) { s->SetEnabled(false); } },
        { "node deactivated", [](Scene&, Node* n, AudioSource*) { n->SetActive(false); } },
        { "node destroyed", [](Scene& scene, Node* n, AudioSource*) { scene.DestroyImmediate(n); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a new speaker because the one before it has been disabled, deactivated
        // or destroyed. After Act the pointers may refer to a destroyed node, so only the mixer is
        // asked.
        m_Node = m_Scene.CreateRoot("Speaker");
        m_Source = m_Node->AddComponent<AudioSource>();
        m_Source->SetClip(m_Clip);
        m_Source->SetLoop(true);
        m_Source->Play();
        m_Source->PlayOneShot(m_Clip);
        ASSERT_EQ(Mix_Playing(-1), 2);
        c.Act(m_Scene, m_Node, m_Source);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_F(AudioSourceTest, ChannelOfAFinishedSoundIsNotStoppedByItsOldSource)
{
    // The first source's sound ended on the device; its channel now carries another source's sound.
    auto blip = AudioClip::FromBytes("blip.wav", WavBytes(Tone(0.01, 440)));
    m_Source->PlayOneShot(blip);
    // The device ends the sound in real time, so this polls for up to 200 * 5 ms = 1 s instead of
    // moving the engine clock.
    for (int i = 0; i < 200 && Mix_Playing(-1) > 0; ++i)
        SDL_Delay(5);
    ASSERT_EQ(Mix_Playing(-1), 0);
    auto* other = m_Scene.CreateRoot("Other")->AddComponent<AudioSource>();
    other->SetClip(m_Clip);
    other->Play();
    // The old source must recognise that the channel is no longer its own; stopping by channel
    // number alone would silence Other.
    m_Source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioSourceTest, RefusesToPlayWhileInactiveOrWithoutAClip)
{
    LogCapture log;
    auto* empty = m_Scene.CreateRoot("Mute")->AddComponent<AudioSource>();
    empty->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Mute\": Play without a clip"));
    m_Node->SetActive(false);
    // This source has its clip, so the refusal can only come from the inactive node.
    m_Source->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Speaker\": cannot Play while"));
    EXPECT_FALSE(m_Source->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, TemplateFieldsConfigureItAndPlayOnEnable)
{
    auto folder = TestFolder();
    WriteFile(folder / "Loop.wav", WavBytes(Tone(0.5, 440)));
    // The roots are shared by the whole process, so they are saved here and put back once the
    // component has found its clip.
    auto roots = ResourceFolder::Roots();
    ResourceFolder::SetRoots({ folder });
    const ComponentClass* cls = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(cls, nullptr);
    auto component = cls->Create();
    JsonReadContext ctx;
    std::vector<std::string> unknown;
    // Fields go in before the component joins a node, so m_PlayOnEnable is already true when
    // AddComponent enables it.
    cls->ReadFields(*component, Json::parse(R"({"m_ClipPath": "Loop.wav", "m_Volume": 0.25, "m_Pitch": 2,
        "m_Loop": true, "m_Mute": false, "m_PlayOnEnable": true})"), ctx, unknown);
    ASSERT_TRUE(ctx.Ok()) << ctx.Summary();
    EXPECT_TRUE(unknown.empty());

    auto* source = static_cast<AudioSource*>(m_Scene.CreateRoot("Music")->AddComponent(std::move(component)));
    ResourceFolder::SetRoots(roots);
    EXPECT_EQ(source->Volume(), 0.25f);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_FALSE(source->Clip()->Failed());
    EXPECT_TRUE(source->IsPlaying());
    // 1 s at pitch 2 covers 2 s of the 0.5 s clip, four passes.
    Advance(1.0);
    EXPECT_TRUE(source->IsPlaying()) << "it loops";
    EXPECT_EQ(Mix_Playing(-1), 1);
}
