#pragma once
// Taps on nodes the way a finger makes them: the node's place on the screen found as an input script's
// "tap @path" finds it (engine::App::LocateNode: through the front-most camera that draws its layer,
// at the centre of its collider or widget), a press there on one frame, the release on the next and
// one frame more for what the touch sets off. Every touch goes through the input queue and the UI
// event system, never straight into a screen's handler.
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace testsupport {

/// Runs one frame with the input it is given (or none).
using StepWithInput = std::function<void(std::function<void()>)>;

/// Where the player sees `node` on a width × height screen; none when it is not shown.
inline std::optional<engine::Vec2> LocateNode(const engine::Node* node, int width, int height)
{
    if (!node || !node->GetScene())
        return std::nullopt;
    return engine::App::LocateNode(*node->GetScene(), node, width, height);
}

/// A press at `at` (screen pixels), its release on the next frame, then one more frame.
inline void TapAt(const StepWithInput& step, engine::Vec2 at)
{
    step([at] { engine::Input::FeedPointerDown(at); });
    step([at] { engine::Input::FeedPointerUp(at); });
    step({});
}

/// Taps `node` where the player sees it; false, with a failure naming `what`, when it is not shown.
inline bool TapNode(const StepWithInput& step, const engine::Node* node, int width, int height, const std::string& what)
{
    auto at = LocateNode(node, width, height);
    if (!at) {
        ADD_FAILURE() << what << (node ? (node->ActiveInHierarchy() ? " is not seen by any camera" : " is not shown") : " is missing");
        return false;
    }
    TapAt(step, *at);
    return true;
}

}
