#pragma once
// The lobby scene of LobbyFixture.h with the game's own connections between screens (a GameAssembly,
// built for the test and thrown away after it) instead of recorded doors: the lobby's buttons open the
// real shop, mail box, mission page, attendance and story. Tests that tap their way through use the
// touch screen below.
#include "LobbyFixture.h"
#include "LobbyTaps.h"
#include "app/GameAssembly.h"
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
    bool Tap(const std::string& path) { return m_Taps.Tap(path, kScreen); }
    bool Tap(const engine::Node* node, const std::string& what) { return m_Taps.Tap(node, kScreen, what); }

    std::unique_ptr<game::GameAssembly> m_Assembly;
    LobbyTaps m_Taps { [this](std::function<void()> feed) { Step(1.f / 60.f, feed); } };
};

}
