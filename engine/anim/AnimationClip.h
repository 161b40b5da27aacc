#pragma once
// An animation clip: curves of keyed properties on nodes below the animated one, and events that call
// a method of a component on the animated node at a key time. Loaded from JSON:
//
//   { "name": "ToastShow", "length": 0.6, "wrap": "once",          // once | loop | pingpong | clamp
//     "curves": [ { "path": "Panel", "property": "alpha", "keys": [[0, 0], [0.2, 1]] },
//                 { "path": "Panel/Icon", "property": "position", "keys": [[0, [0, -40, 0]], [0.2, [0, 0, 0]]] },
//                 { "path": "Panel/Badge", "property": "active", "keys": [[0, 0], [0.3, 1]] } ],
//     "events": [ { "time": 0.6, "function": "EndCallback" } ] }
//
// Properties: position, scale, rotation (Euler degrees) as three numbers or one axis (position.x …),
// alpha, color ([r, g, b, a]), active (steps). Keys are linear between times unless "step": true.
#include "engine/core/Math.h"
#include "engine/core/Record.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

enum class AnimationWrap { Once, Loop, PingPong, Clamp };

enum class AnimatedProperty { Position, PositionX, PositionY, PositionZ, Scale, ScaleX, ScaleY, ScaleZ, Rotation, RotationX, RotationY, RotationZ, Alpha, Color, Active };

struct AnimationKey {
    float Time { 0 };
    float Value[4] { 0, 0, 0, 0 };
};

struct AnimationCurve {
    std::string Path;                 ///< relative to the animated node; "" is the node itself
    AnimatedProperty Property { AnimatedProperty::Alpha };
    bool Step { false };
    std::vector<AnimationKey> Keys;   ///< sorted by time

    /// The value at a time (clamped to the first and last keys).
    AnimationKey Sample(float time) const;
    int Components() const;
};

struct AnimationEvent {
    float Time { 0 };
    std::string Function;
};

class AnimationClip {
public:
    std::string Name;
    float Length { 0 };
    AnimationWrap Wrap { AnimationWrap::Once };
    std::vector<AnimationCurve> Curves;
    std::vector<AnimationEvent> Events;   ///< sorted by time

    /// Reads a clip; on malformed JSON returns none and `error` names what is wrong.
    static std::optional<AnimationClip> FromJson(const Json& json, std::string& error);
    /// A clip from the resource folder by path with extension, cached; null (logged) when it fails.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);

    /// Applies every curve at a time of the clip (already wrapped) to the nodes below `root`.
    void Apply(Node& root, float clipTime) const;
    /// Maps a play time onto the clip's time by the wrap mode.
    float WrapTime(float playTime) const;
};

}
