#pragma once
// The lobby scene of LobbyFixture.h with the game's own connections between screens (a GameAssembly,
// built for the test and thrown away after it) instead of recorded doors: the lobby's buttons open the
// real shop, mail box, mission page, attendance and story. Tests that tap their way through use the
// touch screen below.
#include "LobbyFixture.h"
#include "LobbyTaps.h"
#include "app/GameAssembly.h"
#include "story/StoryManager.h"
#include "story_engine/VNScriptData.h"
#include "story_engine/VNTools.h"
#include <memory>

namespace lobbytest {

class WiredLobbyTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        // The game's own doors instead of the recorded ones; its interface sounds stay recorded.
        m_DoorLinks.reset();
        m_Assembly = std::make_unique<game::GameAssembly>();
        m_RecordedSounds.reset();
        m_RecordedSounds.emplace(m_Sounds);
    }
    void TearDown() override
    {
        m_Assembly.reset();
        LobbyTest::TearDown();
    }

    static constexpr engine::Vec2 kScreen { 720, 1280 };
    /// A 720 × 1280 screen whose UI camera takes touches.
    void UseTouchScreen()
    {
        UseScreen(int(kScreen.x), int(kScreen.y));
        LobbyTaps::EnableTouches(m_UIRoot);
    }
    /// Episodes play as in the game: their scripts from the content sources, their pictures and sounds
    /// from the build, and the story's resources loaded as the title's touch-to-start loads them.
    void UseEpisodes()
    {
        m_BundleSource.emplace([](std::string_view bundle, std::string_view asset) {
            const fs::path built = fs::path(QUILLORY_BUILD_DIR) / "bundles" / std::string(bundle) / std::string(asset);
            if (fs::exists(built))
                return engine::ReadWholeFile(built);
            return engine::ReadWholeFile(fs::path(QUILLORY_SOURCE_DIR) / "assets/bundles" / std::string(bundle) / std::string(asset));
        });
        game::VNTools::Initialization();
        game::VNScriptData::SetScriptLanguage("ENGLISH");
        game::StoryManager::Instance()->LoadDefaultResources();
    }
    bool Tap(const std::string& path) { return m_Taps.Tap(path, kScreen); }
    bool Tap(const engine::Node* node, const std::string& what) { return m_Taps.Tap(node, kScreen, what); }

    std::unique_ptr<game::GameAssembly> m_Assembly;
    LobbyTaps m_Taps { [this](std::function<void()> feed) { Step(1.f / 60.f, feed); } };
};

}
