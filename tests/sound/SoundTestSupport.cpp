#include "SoundTestSupport.h"
#include "engine/assets/ResourceFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "shell/GameManager.h"
#include "shell/ResourceManager.h"
#include <SDL_mixer.h>

namespace soundtest {

void SoundTest::SetUp()
{
    engine::Time::Reset();
    engine::Input::Reset();
    // The driver has to be chosen before the audio system opens, or a real device could be used.
    audio_test::UseDummyDriver();
    ASSERT_TRUE(engine::AudioSystem::Open());
    m_Folder = audio_test::TestFolder();
    // Saved before the next call replaces them, for TearDown to put back.
    m_OldRoots = engine::ResourceFolder::Roots();
    engine::ResourceFolder::SetRoots({ m_Folder });
    m_Scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(m_Scene.get());
    m_BGM = AddChannel("AudioSourceForBGM");
    m_Effect = AddChannel("AudioSourceForEffect");
    m_Story = AddChannel("AudioSourceForStoryEffect");
    SM().SetAudioSourceForBGMTag(game::kTAG::AudioSourceForBGM);
    SM().SetAudioSourceForEffectTag(game::kTAG::AudioSourceForEffect);
    SM().SetAudioSourceForStoryEffectTag(game::kTAG::AudioSourceForStoryEffect);
}

void SoundTest::TearDown()
{
    m_Scene.reset();
    engine::Scene::SetCurrent(nullptr);
    engine::ResourceFolder::SetRoots(m_OldRoots);
    engine::AudioSystem::Close();
}

void SoundTest::WriteClip(const std::string& path, double seconds, double hz)
{
    std::filesystem::create_directories((m_Folder / path).parent_path());
    audio_test::WriteFile(m_Folder / path, audio_test::WavBytes(audio_test::Tone(seconds, hz)));
}

engine::AudioSource* SoundTest::AddChannel(const std::string& tag)
{
    engine::Node* node = m_Scene->CreateRoot(tag);
    node->SetTag(tag);
    return node->AddComponent<engine::AudioSource>();
}

void SoundTest::Advance(double seconds) { engine::Time::BeginFrame(float(seconds)); }

// -1 asks for the number of playing channels, and SDL_mixer counts paused ones too.
int SoundTest::SoundingChannels() { return Mix_Playing(-1); }

}
