#pragma once
// The lobby scene of LobbyFixture.h with the game's own connections between screens
// (ScreenWiring::Connect) instead of recorded doors: the lobby's buttons open the real shop, mail box,
// mission page, attendance and story. The connections are process-wide hooks; they are undone after
// each test so that the next test of the same process starts unconnected.
#include "LobbyFixture.h"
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
};

}
