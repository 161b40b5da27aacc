#pragma once
// Taps through the UI event system on the lobby's screens: a node is found by its path under the UI
// root (or given), its place on the screen worked out from the layout, and a finger put down and lifted
// there, so a tap reaches whatever the player would hit at that spot.
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "shell/GameManager.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace lobbytest {

class LobbyTaps {
public:
    /// `step` runs one frame with the input it is given.
    explicit LobbyTaps(std::function<void(std::function<void()>)> step) : m_Step(std::move(step)) { }

    /// Lets the UI camera take touches (the scene's UI root must have its camera).
    static void EnableTouches(engine::Node* uiRoot)
    {
        auto* camera = uiRoot->GetComponentInChildren<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        if (!camera->GetNode()->GetComponent<engine::UIEventSystem>())
            camera->GetNode()->AddComponent<engine::UIEventSystem>();
    }
    /// The screen pixel of a node's position (layout positions summed up to the UI root).
    static engine::Vec2 ScreenOf(const engine::Node* node, engine::Vec2 screenSize)
    {
        engine::Vec2 p {};
        for (; node && !node->GetComponent<engine::UIRoot>(); node = node->Parent())
            p = p + engine::Vec2 { node->LocalPosition().x, node->LocalPosition().y };
        auto& gm = *game::GameManager::Instance();
        const auto a = gm.ScreenToUIPoint({ 0, 0 }), b = gm.ScreenToUIPoint(screenSize);
        if (!a || !b)
            return {};
        return { (p.x - a->x) / (b->x - a->x) * screenSize.x, (p.y - a->y) / (b->y - a->y) * screenSize.y };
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
        EXPECT_TRUE(node->ActiveInHierarchy()) << what << " is not shown";
        if (!node->ActiveInHierarchy())
            return false;
        const engine::Vec2 at = ScreenOf(node, screenSize);
        m_Step([at] { engine::Input::FeedPointerDown(at); });
        m_Step([at] { engine::Input::FeedPointerUp(at); });
        m_Step({});
        return true;
    }

private:
    std::function<void(std::function<void()>)> m_Step;
};

}
