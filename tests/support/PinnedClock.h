#pragma once
// Puts the process time zone and the device clock back as they were when the object goes, so a test
// may pin both freely.
#include "engine/core/Clock.h"
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class PinnedClock {
public:
    PinnedClock()
    {
        if (const char* tz = std::getenv("TZ"))
            m_OldZone = tz;
    }
    ~PinnedClock()
    {
        engine::Clock::Unpin();
        if (m_OldZone)
            setenv("TZ", m_OldZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

private:
    std::optional<std::string> m_OldZone;
};

}
