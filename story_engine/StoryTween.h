#pragma once
// StoryTween: the timed change every story effect is made of. Driven by the engine's frame time, one
// change per frame, linear and clamped, so a fixed frame step gives the same course every time.
#include "engine/tasks/Task.h"
#include <functional>

namespace game {

/// Calls `apply(0)` at once, then `apply(min(elapsed / duration, 1))` once per frame; ends in the first
/// frame whose elapsed time is no longer below `duration` (after applying 1). A duration of 0 or less
/// applies 1 at once.
engine::Task LinearOver(float duration, std::function<void(float)> apply);

/// Two LinearOver halves of `duration`: `apply` gets t going 0 -> 1 over the first half, then 1 -> 0
/// over the second (an overlay that comes and goes, a bounce).
engine::Task ThereAndBack(float duration, std::function<void(float)> apply);

/// Linear interpolation from `from` to `to` at `t` in [0, 1].
inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}
