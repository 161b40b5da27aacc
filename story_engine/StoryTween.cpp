#include "story_engine/StoryTween.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace game {

engine::Task LinearOver(float duration, std::function<void(float)> apply)
{
    if (duration <= 0) {
        apply(1);
        co_return;
    }
    apply(0);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame {};
        elapsed += engine::Time::DeltaTime();
        // The last frame usually overshoots: 0.52 of 0.5 s still gives 1.
        apply(std::min(elapsed / duration, 1.f));
    }
}

engine::Task ThereAndBack(float duration, std::function<void(float)> apply)
{
    co_await LinearOver(duration / 2, apply);
    co_await LinearOver(duration / 2, [apply](float t) { apply(1 - t); });
}

}
