#include "shell/TimeExtension.h"
#include <ctime>

namespace game {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t MicrosToMsHalfEven(int64_t micros)
{
    int64_t ms = FloorDiv(micros, 1000);
    int64_t rest = micros - ms * 1000;
    if (rest > 500 || (rest == 500 && (ms & 1)))
        ++ms;
    return ms;
}

// The UTC second at which the local wall clock reads `wallSeconds`.
int64_t LocalWallToUtcSeconds(int64_t wallSeconds)
{
    time_t asUtc = time_t(wallSeconds);
    std::tm fields {};
    gmtime_r(&asUtc, &fields);
    fields.tm_isdst = -1;
    return int64_t(mktime(&fields));
}

}

int64_t TimeExtension::LocalOffsetSeconds(int64_t epochMs)
{
    time_t seconds = time_t(FloorDiv(epochMs, 1000));
    std::tm local {};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

DateTime TimeExtension::ParseToLocalTime(int64_t epochMs)
{
    return DateTime(DateTime::kKIND::Local, (epochMs + LocalOffsetSeconds(epochMs) * 1000) * 1000);
}

DateTime TimeExtension::ParseToGMTTime(int64_t epochMs) { return DateTime(DateTime::kKIND::Utc, epochMs * 1000); }

int64_t TimeExtension::ParseToEpoch(const DateTime& dateTime)
{
    int64_t wall = dateTime.WallMicroseconds();
    if (dateTime.Kind() == DateTime::kKIND::Utc)
        return MicrosToMsHalfEven(wall);
    int64_t wallSeconds = FloorDiv(wall, 1'000'000);
    int64_t utcSeconds = LocalWallToUtcSeconds(wallSeconds);
    return MicrosToMsHalfEven(utcSeconds * 1'000'000 + (wall - wallSeconds * 1'000'000));
}

int64_t TimeExtension::ParseToLocalEpoch(const DateTime& dateTime) { return MicrosToMsHalfEven(dateTime.WallMicroseconds()); }

}
