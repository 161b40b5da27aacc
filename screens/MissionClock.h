#pragma once
// MissionClock: the countdown helpers shared by the mission page and its reroll popup — the time text
// of a countdown, seconds to an end time on the game clock, and the whole-second tick that drives a
// countdown from the frame time.
#include <cstdint>
#include <string>

namespace game {

struct MissionClock {
    /// Nothing for a negative value; "mm:ss" under an hour, else "hh:mm:ss" (each at least two digits).
    static std::string TimeText(int64_t seconds);
    /// "mm:ss" with the whole minutes and the whole seconds left over (the reroll popup's form).
    static std::string MinuteText(double seconds);
    /// Seconds (fractional) from the game clock's now to `endMs`; negative when past or 0.
    static double SecondsTo(int64_t endMs);

    /// Adds `dt` to `tick`; returns how many whole seconds passed (taken off `tick`).
    static int Advance(float& tick, float dt);
};

}
