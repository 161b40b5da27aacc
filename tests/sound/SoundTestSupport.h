#pragma once
// A start scene for the sound tests: the three tagged channel nodes carrying AudioSources, the dummy
// audio device, and a resource folder of the test's own holding short generated clips.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "shell/GameManager.h"
#include "sound/SoundManager.h"
#include "support/ListenersSetAside.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace soundtest {

class SoundTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A mono tone of `seconds` at resource path `path` (with extension) in the test's folder.
    void WriteClip(const std::string& path, double seconds, double hz = 440);
    /// A node with that tag and an AudioSource on it.
    engine::AudioSource* AddChannel(const std::string& tag);
    /// Advances the engine clock that AudioSource state follows.
    static void Advance(double seconds);
    /// Mixer channels sounding now.
    static int SoundingChannels();

    game::SoundManager& SM() { return *game::SoundManager::Instance(); }

    // The tests see whether the manager alone listens to the focus.
    testsupport::ListenersSetAside<game::ListenerList<bool>> m_FocusListeners { game::GameManager::OnApplicationFocusEvent };
    std::unique_ptr<engine::Scene> m_Scene;
    engine::AudioSource* m_BGM { nullptr };
    engine::AudioSource* m_Effect { nullptr };
    engine::AudioSource* m_Story { nullptr };
    std::filesystem::path m_Folder;
    std::vector<std::filesystem::path> m_OldRoots;
    engine::LogCapture m_Log;
};

}
