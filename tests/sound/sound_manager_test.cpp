// SoundManager on the dummy device: which clip each call loads (and how often), which channel it
// reaches, and what the channels are left doing.
#include "SoundTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "shell/GameManager.h"
#include "shell/ResourceManager.h"
#include <map>
#include "support/TestBundleSource.h"

using game::SoundManager;
using engine::LogLevel;

namespace soundtest {
namespace {

/// Serves bundle reads from a map and counts them, once installed and while it lives.
struct FakeBundles {
    std::map<std::string, std::string> Assets;
    std::vector<std::string> Reads;
    std::optional<testsupport::TestBundleSource> Source;

    void Install()
    {
        game::AssetBundleSetting setting;
        setting.m_BundleType = game::AssetBundleSetting::kBUNDLE_TYPE::Server;
        setting.m_BundleResourcePath = "Bundle/";
        game::ResourceManager::Instance()->SetSetting(setting);
        Source.emplace([this](std::string_view bundle, std::string_view asset) -> std::optional<std::string> {
            Reads.push_back(std::string(bundle) + ":" + std::string(asset));
            auto found = Assets.find(std::string(asset));
            return found == Assets.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    }
};

// The bytes are WAV data even where a test stores them under an .ogg path. Tests tell a bundle
// clip from a file clip by its length, so the seconds passed here matter.
std::string ClipBytes(double seconds) { return audio_test::WavBytes(audio_test::Tone(seconds, 440)); }

class SoundManagerTest : public SoundTest {
protected:
    // The lengths are relied on below: music lasts 2 s and effects 1 s, so a test knows what is
    // still playing after an Advance. The Story clips lie outside the two root folders and are
    // reached by a path such as "Story/Door".
    void SetUp() override
    {
        SoundTest::SetUp();
        WriteClip("Sounds/BGM/LOBBY.wav", 2.0, 220);
        WriteClip("Sounds/BGM/TITLE.wav", 2.0, 330);
        WriteClip("Sounds/SFX/CONFIRM.wav", 1.0, 880);
        WriteClip("Sounds/SFX/CANCEL.wav", 1.0, 660);
        WriteClip("Story/Door.wav", 1.0, 500);
        WriteClip("Story/Bell.wav", 1.0, 700);
    }
};

}

TEST_F(SoundManagerTest, RootPathsDefaultToTheInterfaceFolders)
{
    // The roots end in a slash because the key follows them directly: "Sounds/SFX/" and "NOPE"
    // give the "Sounds/SFX/NOPE" seen in the warning of the next test.
    EXPECT_EQ(SM().BGMRootPath(), "Sounds/BGM/");
    EXPECT_EQ(SM().EffectRootPath(), "Sounds/SFX/");
    EXPECT_EQ(SM().BGMChannel(), m_BGM);
    EXPECT_EQ(SM().EffectChannel(), m_Effect);
    EXPECT_EQ(SM().StoryEffectChannel(), m_Story);
}

// A cache lookup has three outcomes: no entry (nullopt), an entry holding null for a clip that was
// not found, and an entry holding a clip. That is why has_value() is asserted before the entry is
// dereferenced.
TEST_F(SoundManagerTest, MissingClipIsReportedOnceAndCachedAsMissingUntilClear)
{
    SM().PlayEffect("NOPE");
    ASSERT_TRUE(SM().CachedEffect("NOPE").has_value());
    EXPECT_EQ(*SM().CachedEffect("NOPE"), nullptr);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "SoundManager::PlayEffect - not found sound : Sounds/SFX/NOPE"));
    EXPECT_FALSE(m_Effect->IsPlaying());

    // The file appearing later is not looked for: the miss is remembered.
    WriteClip("Sounds/SFX/NOPE.wav", 1.0);
    // With the log emptied, the count below covers the second call alone; the warning of the first
    // would otherwise be included.
    m_Log.Clear();
    SM().PlayEffect("NOPE");
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(m_Effect->IsPlaying());

    // Clear drops the null entry too, so the next PlayEffect searches again and finds the file
    // written above.
    SM().Clear();
    EXPECT_FALSE(SM().CachedEffect("NOPE").has_value());
    SM().PlayEffect("NOPE");
    EXPECT_TRUE(m_Effect->IsPlaying());
}

// The cache key is the bare name, without folder, extension or bundle. LOBBY exists here twice, as
// a 2 s file and as a 1 s bundle asset, so the clip's length shows which source was used.
TEST_F(SoundManagerTest, ClipIsLoadedOnceAndSharedByKeyWhateverFormLoadedIt)
{
    FakeBundles bundles;
    bundles.Install();
    bundles.Assets["Bundle/Sounds/BGM/LOBBY.ogg"] = ClipBytes(1.0);
    SM().PlayBGM(SoundManager::kBGM::LOBBY);
    auto first = m_BGM->Clip();
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->Length(), 2.0, 1e-3) << "the resource clip";

    SM().PlayBGM("Sound", "LOBBY");
    EXPECT_TRUE(bundles.Reads.empty()) << "the cached resource clip plays; the bundle is not read";
    EXPECT_EQ(m_BGM->Clip(), first);

    // Interface and story effects share one cache too.
    SM().PlayEffect(SoundManager::kSFX::CONFIRM);
    // CONFIRM is not in the fake bundle at all. Had the cache been missed, Reads would hold an
    // entry and the story channel would not share the effect channel's clip.
    SM().PlayStoryEffect("Sound", "CONFIRM");
    EXPECT_EQ(m_Story->Clip(), m_Effect->Clip());
    EXPECT_TRUE(bundles.Reads.empty());
}

// Music is requested as .ogg under the BGM folder and effects as .wav under the SFX folder.
// Comparing the whole Reads vector checks the order as well, and that one call makes one read.
TEST_F(SoundManagerTest, BundleFormsReadTheirFolderAndExtension)
{
    FakeBundles bundles;
    bundles.Install();
    bundles.Assets["Bundle/Sounds/BGM/Rain.ogg"] = ClipBytes(1.0);
    bundles.Assets["Bundle/Sounds/SFX/Knock.wav"] = ClipBytes(0.5);
    SM().PlayBGM("Sound", "Rain");
    SM().PlayStoryEffect("Sound", "Knock");
    SM().PlayEffect("Sound", "Missing");
    EXPECT_EQ(bundles.Reads, (std::vector<std::string> { "sound:Bundle/Sounds/BGM/Rain.ogg",
                                 "sound:Bundle/Sounds/SFX/Knock.wav", "sound:Bundle/Sounds/SFX/Missing.wav" }));
    EXPECT_TRUE(SM().IsPlayingBGM("Rain"));
    EXPECT_TRUE(m_Story->IsPlaying());
    // The warning keeps the bundle name as the caller wrote it, "Sound", while the provider was
    // asked for the lower-case "sound".
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Sounds/SFX/Missing.wav in bundle Sound"));

    // Empty keys do nothing: nothing read, nothing cached, the music plays on.
    bundles.Reads.clear();
    SM().PlayBGM("Sound", "");
    SM().CheckPlayBGM("Sound", "");
    SM().PlayEffect("");
    SM().PlayEffect("Sound", "");
    EXPECT_TRUE(bundles.Reads.empty());
    EXPECT_FALSE(SM().CachedBGM("").has_value());
    EXPECT_FALSE(SM().CachedEffect("").has_value());
    EXPECT_TRUE(SM().IsPlayingBGM("Rain"));
}

// CheckPlayBGM leaves the music alone when the requested key is already playing. Otherwise, for
// another key or a stopped channel, it starts the requested music from the beginning.
TEST_F(SoundManagerTest, CheckPlayBGMKeepsPlayingMusicAndStartsStoppedMusic)
{
    SM().CheckPlayBGM(SoundManager::kBGM::LOBBY);
    EXPECT_TRUE(SM().IsPlayingBGM("LOBBY"));
    EXPECT_TRUE(m_BGM->Loop());
    Advance(0.5);
    SM().CheckPlayBGM(SoundManager::kBGM::LOBBY);
    EXPECT_NEAR(m_BGM->Time(), 0.5, 1e-3) << "returning to the lobby does not restart its music";

    SM().CheckPlayBGM(SoundManager::kBGM::TITLE);
    EXPECT_TRUE(SM().IsPlayingBGM("TITLE"));
    EXPECT_NEAR(m_BGM->Time(), 0, 1e-3);

    SM().StopBGM();
    // Stopping music that plays takes the clip off the channel, so the call below has to put TITLE
    // back before it can start.
    EXPECT_FALSE(m_BGM->Clip());
    SM().CheckPlayBGM(SoundManager::kBGM::TITLE);
    EXPECT_TRUE(SM().IsPlayingBGM("TITLE"));
}

// StopBGM depends on the channel's state: playing music loses its clip, as in the test before, but
// paused music keeps both clip and position. A stop during a pause therefore does not spoil the
// later resume.
TEST_F(SoundManagerTest, StopBGMWhilePausedKeepsTheClipAndResumeGoesOn)
{
    SM().PlayBGM(SoundManager::kBGM::LOBBY);
    Advance(0.3);
    SM().PauseBGM();
    SM().StopBGM();
    EXPECT_TRUE(m_BGM->Clip());
    EXPECT_TRUE(m_BGM->IsPaused());
    // This second passes while the music is paused and must not count: the position is still 0.3
    // after the resume, not 1.3.
    Advance(1.0);
    SM().ResumeBGM();
    EXPECT_TRUE(SM().IsPlayingBGM("LOBBY"));
    EXPECT_NEAR(m_BGM->Time(), 0.3, 1e-3);

    SM().SetBGMLoopChange();
    EXPECT_FALSE(m_BGM->Loop());
}

TEST_F(SoundManagerTest, MutedEffectsLoadButDoNotStart)
{
    SM().SetEffectVolume(0);
    // The play volume of 1 means "leave the channel's volume", so it does not lift the mute. The
    // clip is still loaded and cached, which makes a later audible play start from the cache.
    SM().PlayEffect(SoundManager::kSFX::CONFIRM, 1);
    ASSERT_TRUE(SM().CachedEffect("CONFIRM").has_value());
    EXPECT_NE(*SM().CachedEffect("CONFIRM"), nullptr);
    EXPECT_FALSE(m_Effect->IsPlaying());
    EXPECT_EQ(SoundingChannels(), 0) << "nothing was started, not even in silence";

    SM().SetStoryEffectVolume(0);
    SM().PlayStoryEffect("Story/Door");
    EXPECT_FALSE(m_Story->IsPlaying());
    EXPECT_EQ(SoundingChannels(), 0);
}

TEST_F(SoundManagerTest, EffectsOverlapWhileStoryEffectsReplaceEachOther)
{
    SM().PlayEffect(SoundManager::kSFX::CONFIRM);
    SM().PlayEffect(SoundManager::kSFX::CANCEL);
    EXPECT_EQ(SoundingChannels(), 2) << "both effects are heard";

    SM().PlayStoryEffect("Story/Door");
    SM().PlayStoryEffect("Story/Bell");
    // Two interface effects and one story effect make 3; a count of 4 would mean that Door still
    // sounded beside Bell.
    EXPECT_EQ(SoundingChannels(), 3) << "the second story effect replaced the first";
    EXPECT_EQ(std::filesystem::path(m_Story->Clip()->Name()).filename(), "Bell.wav");

    // The channels are separate: stopping one leaves the other, and Clear leaves the story channel.
    SM().StopStoryEffect();
    EXPECT_TRUE(m_Effect->IsPlaying());
    SM().PlayStoryEffect("Story/Door");
    SM().StopEffect();
    EXPECT_TRUE(m_Story->IsPlaying());
    // StopEffect has just silenced this channel, so an effect is started again; without it the
    // check after Clear would pass with nothing to stop.
    SM().PlayEffect(SoundManager::kSFX::CONFIRM);
    SM().Clear();
    EXPECT_FALSE(m_Effect->IsPlaying());
    EXPECT_TRUE(m_Story->IsPlaying());
}

// The three volumes differ, so a value sent to the wrong channel would show up.
TEST_F(SoundManagerTest, VolumesReachTheirOwnChannels)
{
    SM().SetBGMVolume(0.4f);
    SM().SetEffectVolume(0.7f);
    SM().SetStoryEffectVolume(0.2f);
    EXPECT_FLOAT_EQ(m_BGM->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(SM().GetBGMVolume(), 0.4f);
    EXPECT_FLOAT_EQ(m_Effect->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(SM().GetEffectVolume(), 0.7f);
    EXPECT_FLOAT_EQ(m_Story->Volume(), 0.2f);

    // A play volume other than 1 becomes the channel's volume and stays; 1 leaves it.
    SM().PlayEffect(SoundManager::kSFX::CONFIRM, 0.5f);
    EXPECT_FLOAT_EQ(m_Effect->Volume(), 0.5f);
    SM().PlayEffect(SoundManager::kSFX::CONFIRM, 1.f);
    EXPECT_FLOAT_EQ(m_Effect->Volume(), 0.5f);
    SM().PlayStoryEffect("Story/Door", 0.3f);
    EXPECT_FLOAT_EQ(m_Story->Volume(), 0.3f);
}

TEST_F(SoundManagerTest, PitchIsPassedToTheChannelsAndResetToOne)
{
    SM().SetBGMPitch(1.5f);
    SM().SetEffectPitch(2.f);
    SM().SetStoryEffectPitch(0.5f);
    EXPECT_FLOAT_EQ(m_BGM->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(m_Effect->Pitch(), 2.f);
    EXPECT_FLOAT_EQ(m_Story->Pitch(), 0.5f);

    // At pitch 2 the one-second effect is over after half a second.
    SM().PlayEffect(SoundManager::kSFX::CONFIRM);
    // At double pitch 0.45 s plays 0.9 s of the clip, which is still inside it; the further 0.1 s
    // brings that to 1.1 s, past its end.
    Advance(0.45);
    EXPECT_TRUE(m_Effect->IsPlaying());
    Advance(0.1);
    EXPECT_FALSE(m_Effect->IsPlaying());

    SM().ResetPitch();
    for (auto* channel : { m_BGM, m_Effect, m_Story })
        EXPECT_FLOAT_EQ(channel->Pitch(), 1.f);
}

TEST_F(SoundManagerTest, PauseEffectHoldsPlayingEffectsAndForgetsIdleOnes)
{
    SM().PlayEffect(SoundManager::kSFX::CONFIRM);
    SM().PauseEffect();
    EXPECT_TRUE(m_Effect->IsPaused());
    SM().ResumeEffect();
    EXPECT_TRUE(m_Effect->IsPlaying());

    // Two seconds outlast the one-second effect, so the channel is idle when it is paused again.
    Advance(2.0);
    SM().PauseEffect();
    EXPECT_FALSE(m_Effect->Clip()) << "an idle channel forgets its clip";
}

TEST_F(SoundManagerTest, FocusHandlerPausesMusicOnLossAndResumesOnGain)
{
    SM().PlayBGM(SoundManager::kBGM::LOBBY);
    game::GameManager::OnApplicationFocusEvent.Raise(false);
    EXPECT_TRUE(SM().IsPlayingBGM("LOBBY")) << "not subscribed before Initialization";

    SM().Initialization();
    // The second call is deliberate: initializing again must not add a second listener to the
    // focus event.
    SM().Initialization();
    EXPECT_TRUE(SM().IsFocusHandlerActive());
    game::GameManager::OnApplicationFocusEvent.Raise(false);
    EXPECT_TRUE(m_BGM->IsPaused());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "SoundManager::OnApplicationFocus - focus : false"));

    game::GameManager::OnApplicationFocusEvent.Raise(true);
    EXPECT_TRUE(SM().IsPlayingBGM("LOBBY"));
    EXPECT_TRUE(engine::AudioSystem::IsOpen());
    EXPECT_EQ(SoundingChannels(), 1) << "subscribed once: one music sound after the reset";

    // Disposing takes back both the event subscription and the global instance.
    SM().DisposeObject();
    EXPECT_FALSE(game::GameManager::OnApplicationFocusEvent.HasListeners());
    EXPECT_FALSE(SoundManager::HasInstance());
}

// Here the manager goes away with its scene and without DisposeObject. The focus event is static
// and outlives it, so a listener left behind would be called on a destroyed object.
TEST_F(SoundManagerTest, DestroyedManagerLeavesTheFocusEvent)
{
    SM().Initialization();
    m_Scene.reset();
    EXPECT_FALSE(game::GameManager::OnApplicationFocusEvent.HasListeners());
}

TEST_F(SoundManagerTest, AudioResetStopsMusicAndEffectsAndKeepsThePosition)
{
    SM().PlayBGM(SoundManager::kBGM::LOBBY);
    SM().PlayEffect(SoundManager::kSFX::CONFIRM);
    SM().PlayStoryEffect("Story/Door");
    // 0.6 s lies inside both the 1 s effects and the 2 s music, so the three channels are still
    // busy when the reset comes.
    Advance(0.6);
    SM().AudioReset();
    EXPECT_NEAR(SM().BGMResumeTime(), 0.6, 1e-3);
    EXPECT_TRUE(engine::AudioSystem::IsOpen());
    EXPECT_FALSE(m_BGM->IsPlaying());
    EXPECT_FALSE(m_Effect->IsPlaying());
    EXPECT_TRUE(m_BGM->Clip()) << "the music clip stays for the next PlayBGM()";

    // Without a key, PlayBGM plays the clip that stayed on the channel. The effects are not
    // brought back, hence one sounding channel.
    SM().PlayBGM();
    EXPECT_TRUE(SM().IsPlayingBGM("LOBBY"));
    EXPECT_EQ(SoundingChannels(), 1) << "the reopened device plays the music again";
}

TEST_F(SoundManagerTest, UnknownTagsAndDuplicateVoicesAreReported)
{
    SM().SetAudioSourceForBGMTag("Nowhere");
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "SoundManager::SetAudioSourceForBGMTag - not found AudioSource : Nowhere"));
    EXPECT_EQ(SM().BGMChannel(), m_BGM) << "the channel stays as it was";

    // PlayVoice returns the length of the started clip in seconds, and 0 when nothing was started.
    EXPECT_EQ(SM().PlayVoice("Hello", false), 0) << "no voice channel: nothing plays";
    AddChannel("Voice");
    SM().SetAudioSourceForVoiceTag("Voice");
    // Registering the same tag again is reported as an error, but the first registration goes on
    // working, as the PlayVoice below shows.
    SM().SetAudioSourceForVoiceTag("Voice");
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "SoundManager::SetAudioSourceForVoiceTag - duplicated Key : Voice"));
    SM().SetVoiceRootPath("Story/");
    EXPECT_NEAR(SM().PlayVoice("Door", false), 1.0, 1e-3);
    EXPECT_TRUE(SM().IsPlayVoice());
    SM().StopVoice();
    EXPECT_FALSE(SM().IsPlayVoice());
}

}
