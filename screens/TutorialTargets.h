#pragma once
// TutorialTargets: how the tutorial finds the lobby widget a step points at, to lift it above the
// dimmed screen. The game's assembly installs the finder (Installed<TutorialTargets>); while none is,
// the steps point without lifting anything.
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace game {

class TutorialTargets {
public:
    virtual ~TutorialTargets() = default;

    /// The lobby widget at a point of the layout (UI units, origin at the centre); null when none.
    virtual engine::Node* FindTarget(engine::Vec2 point) = 0;
};

}
