#pragma once
// Taps through the UI event system on the lobby's screens: a node is found by its path under the UI
// root (or given) and tapped where the player sees it (tests/support/NodeTaps.h), so a tap reaches
// whatever the player would hit at that spot.
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIEventSystem.h"
#include "shell/GameManager.h"
#include "support/NodeTaps.h"
#include <gtest/gtest.h>
#include <string>

namespace lobbytest {

class LobbyTaps {
public:
    /// `step` runs one frame with the input it is given.
    explicit LobbyTaps(testsupport::StepWithInput step) : m_Step(std::move(step)) { }

    /// Lets the UI camera take touches (the scene's UI root must have its camera).
    static void EnableTouches(engine::Node* uiRoot)
    {
        auto* camera = uiRoot->GetComponentInChildren<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        if (!camera->GetNode()->GetComponent<engine::UIEventSystem>())
            camera->GetNode()->AddComponent<engine::UIEventSystem>();
    }
    /// Taps the node at `path` under the UI root; false (with a failure) when it is not shown.
    bool Tap(const std::string& path, engine::Vec2 screenSize)
    {
        engine::Node* node = game::GameManager::Instance()->GetUIRoot()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node && Tap(node, screenSize, path);
    }
    bool Tap(const engine::Node* node, engine::Vec2 screenSize, const std::string& what = "node")
    {
        return testsupport::TapNode(m_Step, node, int(screenSize.x), int(screenSize.y), what);
    }

private:
    testsupport::StepWithInput m_Step;
};

}
