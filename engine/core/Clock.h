#pragma once
// The device clock in epoch milliseconds. It can be pinned (--now, tests): it then starts at the
// pinned time and runs on with the engine's real clock, so countdowns still tick.
// Threads: the frame thread only, since it reads the frame clock; the game server's HTTP threads use a
// clock of their own (GameService::Options).
#include <cstdint>
#include <string>

namespace engine {

class Clock {
public:
    /// Milliseconds since 1970-01-01 UTC.
    static int64_t NowMs();
    static void Pin(int64_t epochMs);
    static void Unpin();
    static bool IsPinned();
    /// Sets the process time zone (an IANA name such as "Asia/Seoul", or "UTC"), for tests.
    static void SetTimeZone(const std::string& zone);
};

}
