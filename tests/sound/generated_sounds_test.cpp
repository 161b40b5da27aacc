// The interface sounds the build synthesises into its resource root: every music and effect name the
// game plays from the resource folder has a file there that decodes, is clearly audible, lasts as long
// as it was made to, and fades out instead of stopping with a click.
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
        auto clip = engine::AudioClip::FromFile(*file);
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
        // The last 10 ms are near silence: the sound ended inside its file instead of being cut off.
        size_t tail = size_t(0.01 * engine::AudioSystem::Frequency()) * 2;
        if (sound.Stereo.size() > tail) {
            std::vector<int16_t> end(sound.Stereo.end() - long(tail), sound.Stereo.end());
            EXPECT_LT(audio_test::Peak(end), 300) << name << " stops with a click";
        }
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
        // A loop joins its end to its start without a jump: the last and first frames are close.
        if (sound.Stereo.size() > 4) {
            EXPECT_LT(std::abs(int(sound.Stereo.front()) - int(sound.Stereo[sound.Stereo.size() - 2])), 2000) << name;
        }
    }
}
