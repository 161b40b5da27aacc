#pragma once
// The lobby scene of LobbyFixture.h with the game's own connections between screens
// (ScreenWiring::Connect) instead of recorded doors: the lobby's buttons open the real shop, mail box,
// mission page, attendance and story. The connections are process-wide hooks; they are undone after
// each test so that the next test of the same process starts unconnected. Tests that tap their way
// through use the touch screen below.
#include "LobbyFixture.h"
#include "LobbyTaps.h"
#include "screens/MetaHooks.h"
#include "screens/ScreenWiring.h"
#include "screens/UIMail.h"
#include "screens/UIMailPopup.h"
#include "screens/UIMission.h"
#include "screens/UITitle.h"

namespace lobbytest {

class WiredLobbyTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        game::ScreenWiring::Connect();
    }
    void TearDown() override
    {
        game::UITitle::s_StartHooks = {};
        game::MetaHooks::EnterReplay = {};
        game::MetaHooks::EnterEnding = {};
        game::MetaHooks::EnterGiftStory = {};
        game::MetaHooks::EnterStory = {};
        game::MetaHooks::HideLobby = {};
        game::UIMail::s_OnMailChanged = {};
        game::UIMailPopup::s_OnClosed = {};
        game::UIMailPopup::s_OpenURL = {};
        game::UIMission::s_OnMissionChecked = {};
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

    LobbyTaps m_Taps { [this](std::function<void()> feed) { Step(1.f / 60.f, feed); } };
};

}
