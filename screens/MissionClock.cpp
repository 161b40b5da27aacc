/*
 * Turns seconds into countdown text and frame time into whole-second ticks, keeping no state: the
 * caller holds the remainder.
 */
#include "screens/MissionClock.h"
#include "server/NetworkManager.h"
#include <fmt/format.h>

namespace game {

std::string MissionClock::TimeText(int64_t seconds)
{
    if (seconds < 0)
        return {};
    // 3599 gives "59:59", 3600 gives "01:00:00".
    if (seconds < 3600)
        return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string MissionClock::MinuteText(double seconds)
{
    const int64_t whole = static_cast<int64_t>(seconds);
    // Minutes do not roll over into hours: 3725.9 gives "62:05".
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

double MissionClock::SecondsTo(int64_t endMs) { return double(endMs - NetworkManager::GetCurrentTime()) / 1000.0; }

int MissionClock::Advance(float& tick, float dt)
{
    tick += dt;
    int passed = 0;
    // A long frame can pass several seconds: 0.5 plus 2.25 returns 2 and leaves 0.75.
    while (tick >= 1.f) {
        tick -= 1.f;
        ++passed;
    }
    return passed;
}

}
