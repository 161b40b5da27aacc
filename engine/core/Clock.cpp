#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace engine {

namespace {
bool g_Pinned = false;
int64_t g_PinnedMs = 0;
double g_RealAtPin = 0;
}

int64_t Clock::NowMs()
{
    // Pinned at 5000, a call 1.5 seconds later gives 6500.
    if (g_Pinned)
        return g_PinnedMs + int64_t((Time::RealTimeSinceStartup() - g_RealAtPin) * 1000.0);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::Pin(int64_t epochMs)
{
    g_Pinned = true;
    g_PinnedMs = epochMs;
    g_RealAtPin = Time::RealTimeSinceStartup();
}

void Clock::Unpin() { g_Pinned = false; }
bool Clock::IsPinned() { return g_Pinned; }

void Clock::SetTimeZone(const std::string& zone)
{
    // The 1 replaces a TZ already set; tzset then makes the C library read it again.
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

}
