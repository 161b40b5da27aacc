// The sounds the build synthesises: every music and effect name the game plays from the resource folder
// has a file in the build's resource root, and every story sound of the content has a file in the
// generated bundle sources; each decodes, is clearly audible, lasts as long as it was made to (music at
// least the 30 s of a loop that does not tire), and fades out instead of stopping with a click.
#include "engine/assets/ResourceFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "sound/SoundManager.h"
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

using game::SoundManager;

namespace {

/// Seconds each sound was made to last.
const std::map<std::string, double> kEffectSeconds {
    { "LOCK", 0.35 }, { "JOIN", 0.6 }, { "CONFIRM", 0.5 }, { "CANCEL", 0.4 }, { "REWARD", 1.2 }, { "PURCHASE", 0.8 },
    { "SHOP", 0.6 }, { "EPISODE", 0.9 }, { "EPISODE_INTO", 1.6 }, { "CHOICE", 0.3 }, { "LOCKED", 0.45 },
    { "CHOICE_SUCCESS", 1.0 }, { "GALLERY", 0.7 }, { "LOVE", 1.1 }, { "DOWN", 0.5 }, { "DATE_INTO", 1.5 },
    { "CHA_LOVE", 1.0 }, { "TOASTSTING", 0.35 },
};
const std::map<std::string, double> kMusicSeconds { { "TITLE", 30.0 }, { "LOBBY", 32.0 } };

struct Decoded {
    std::vector<int16_t> Stereo;
    double Seconds { 0 };
};

/// The build's generated resources only, so an authored file cannot stand in for a missing one.
class GeneratedSoundsTest : public testing::Test {
protected:
    void SetUp() override
    {
        audio_test::UseDummyDriver();
        ASSERT_TRUE(engine::AudioSystem::Open());
        m_OldRoots = engine::ResourceFolder::Roots();
        engine::ResourceFolder::SetRoots({ engine::ResourceFolder::Roots().front() });
    }
    void TearDown() override
    {
        engine::ResourceFolder::SetRoots(m_OldRoots);
        engine::AudioSystem::Close();
    }

    /// The decoded sound of a resource path, checked to exist and decode.
    static Decoded Decode(const std::string& path)
    {
        auto file = engine::ResourceFolder::Resolve(path);
        EXPECT_TRUE(file) << path << " was not generated";
        if (!file)
            return {};
        return DecodeFile(*file);
    }

    /// The decoded sound of a generated bundle source, e.g. ("sfx", "Sounds/SFX/sfx_rain.wav").
    static Decoded DecodeBundleSource(const std::string& bundle, const std::string& path)
    {
        std::filesystem::path file = std::filesystem::path(QUILLORY_BUILD_DIR) / "bundles" / bundle / path;
        EXPECT_TRUE(std::filesystem::exists(file)) << file << " was not generated";
        return std::filesystem::exists(file) ? DecodeFile(file) : Decoded {};
    }

    static Decoded DecodeFile(const std::filesystem::path& file)
    {
        const std::string path = file.string();
        auto clip = engine::AudioClip::FromFile(file);
        Mix_Chunk* chunk = clip->ChunkAt(1.f);
        EXPECT_FALSE(clip->Failed()) << path;
        if (!chunk)
            return {};
        auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        return { std::vector<int16_t>(samples, samples + chunk->alen / 2), clip->Length() };
    }

    static void ExpectAudible(const Decoded& sound, const std::string& name)
    {
        // Made with a peak of 0.7 of full scale; a quarter of it leaves room for the decoder.
        EXPECT_GT(audio_test::Peak(sound.Stereo), 8000) << name << " is silent or nearly";
    }

    static void ExpectFadesOut(const Decoded& sound, const std::string& name)
    {
        // The last 10 ms are near silence: the sound ended inside its file instead of being cut off.
        size_t tail = size_t(0.01 * engine::AudioSystem::Frequency()) * 2;
        if (sound.Stereo.size() > tail) {
            std::vector<int16_t> end(sound.Stereo.end() - long(tail), sound.Stereo.end());
            EXPECT_LT(audio_test::Peak(end), 300) << name << " stops with a click";
        }
    }

    static void ExpectSeamlessLoop(const Decoded& sound, const std::string& name)
    {
        // A loop joins its end to its start without a jump: the last and first frames are close.
        if (sound.Stereo.size() > 4) {
            EXPECT_LT(std::abs(int(sound.Stereo.front()) - int(sound.Stereo[sound.Stereo.size() - 2])), 2000) << name;
        }
    }

    std::vector<std::filesystem::path> m_OldRoots;
};

}

TEST_F(GeneratedSoundsTest, EveryInterfaceEffectIsAShortAudibleWavThatFadesOut)
{
    std::vector<std::string> names;
    for (auto& member : engine::EnumMembers<SoundManager::kSFX>())
        names.emplace_back(member.Name);
    names.emplace_back("TOASTSTING");
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(kEffectSeconds.contains(name)) << "no intended length for " << name;
        Decoded sound = Decode(SoundManager::kSFX_ROOT_PATH + name + ".wav");
        EXPECT_NEAR(sound.Seconds, kEffectSeconds.at(name), 0.002);
        ExpectAudible(sound, name);
        ExpectFadesOut(sound, name);
    }
}

TEST_F(GeneratedSoundsTest, EveryInterfaceMusicIsAnAudibleOggLoopOfItsLength)
{
    for (auto& member : engine::EnumMembers<SoundManager::kBGM>()) {
        std::string name(member.Name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(kMusicSeconds.contains(name)) << "no intended length for " << name;
        Decoded sound = Decode(SoundManager::kBGM_ROOT_PATH + name + ".ogg");
        EXPECT_NEAR(sound.Seconds, kMusicSeconds.at(name), 0.05);
        ExpectAudible(sound, name);
        ExpectSeamlessLoop(sound, name);
    }
}

TEST_F(GeneratedSoundsTest, EveryStoryMusicIsAnAudibleOggLoopOfThirtySecondsOrMore)
{
    for (const char* name : { "bgm_daily", "bgm_tender", "bgm_tense", "bgm_night" }) {
        SCOPED_TRACE(name);
        Decoded sound = DecodeBundleSource("bgm", std::string("Sounds/BGM/") + name + SoundManager::kBUNDLE_BGM_EXTENSION);
        EXPECT_GE(sound.Seconds, 30.0);
        EXPECT_LE(sound.Seconds, 60.0);
        ExpectAudible(sound, name);
        ExpectSeamlessLoop(sound, name);
    }
}

TEST_F(GeneratedSoundsTest, EveryStoryEffectIsAnAudibleWavThatFadesOut)
{
    for (const char* name : { "sfx_door_bell", "sfx_rain", "sfx_waves", "sfx_footsteps", "sfx_camera", "sfx_phone",
             "sfx_thunder", "sfx_heartbeat", "sfx_cup", "sfx_meow" }) {
        SCOPED_TRACE(name);
        Decoded sound = DecodeBundleSource("sfx", std::string("Sounds/SFX/") + name + SoundManager::kBUNDLE_EFFECT_EXTENSION);
        EXPECT_GT(sound.Seconds, 0.2);
        EXPECT_LT(sound.Seconds, 8.0);
        ExpectAudible(sound, name);
        ExpectFadesOut(sound, name);
    }
}
