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

int64_t OffsetAt(int64_t utcSeconds)
{
    time_t seconds = time_t(utcSeconds);
    std::tm local {};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

// The UTC second at which the local wall clock reads `wallSeconds`. Offsets change at most a few times
// a year, so the offsets a day before and a day after give the only two candidates. A reading that a
// fall-back repeats is taken as its first occurrence; one that a spring-forward skips is read with the
// offset before the change (02:30 that never was reads as 03:30 of the new offset).
int64_t LocalWallToUtcSeconds(int64_t wallSeconds)
{
    constexpr int64_t kDay = 86'400;
    const int64_t before = wallSeconds - OffsetAt(wallSeconds - kDay);
    if (OffsetAt(before) == wallSeconds - before)
        return before;
    const int64_t after = wallSeconds - OffsetAt(wallSeconds + kDay);
    if (OffsetAt(after) == wallSeconds - after)
        return after;
    return before;
}

}

int64_t TimeExtension::LocalOffsetSeconds(int64_t epochMs) { return OffsetAt(FloorDiv(epochMs, 1000)); }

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

bool TimeExtension::IsDifferentDay(int64_t curTime, int64_t compareDT)
{
    if (compareDT == 0)
        return true;
    DateTime cur = ParseToLocalTime(curTime);
    DateTime compare = ParseToLocalTime(compareDT);
    return cur.Year() != compare.Year() || cur.Month() != compare.Month() || cur.Day() != compare.Day();
}

double TimeExtension::GetRemainTime(int64_t curTime, int64_t compareDT)
{
    return ParseToLocalTime(compareDT).SecondsSince(ParseToLocalTime(curTime));
}

bool TimeExtension::IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt)
{
    if (stdt == 0 && eddt == 0)
        return true;
    return stdt <= curTime && curTime <= eddt;
}

}
