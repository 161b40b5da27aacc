/*
 * Converts between calendar fields and one count of wall-clock microseconds since 1970.
 * FromCalendar computes the count, Fields splits it again, and each getter calls Fields afresh.
 * The clock kind is only carried along; no local offset is applied here.
 */
#include "shell/DateTime.h"
#include <cmath>

namespace game {

namespace {
constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Rounds down where C++ division truncates towards zero: -1 / 12 gives 0, but this gives -1. Dates
// before 1970 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a Gregorian date, and back (Howard Hinnant's civil-calendar algorithms):
// exact for every date, with none of time_t's range limits.
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 × 146097 +
    // 135080 - 719468 = 0.
    year -= month <= 2;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

}

DateTime DateTime::FromCalendar(kKIND kind, int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // Months out of range carry into years first, so that the day count below sees a real month.
    int64_t y = year + FloorDiv(month - 1, 12);
    // Month 14 of 2023 carries one year and becomes month 2 of 2024; month 0 becomes month 12 of
    // the year before.
    int m = int(month - 1 - FloorDiv(month - 1, 12) * 12) + 1;
    // Days are added to the first of the month, so April 31 comes out as May 1; hours and smaller
    // fields carry over in the same way.
    int64_t micros = (DaysFromCivil(y, m, 1) + day - 1) * kMicrosPerDay
        + ((int64_t(hour) * 60 + minute) * 60 + second) * kMicrosPerSecond + int64_t(millisecond) * 1000;
    return DateTime(kind, micros);
}

DateTime::Civil DateTime::Fields() const
{
    Civil c {};
    // Rounding down keeps inDay from going negative: one microsecond before 1970 is day -1 at
    // 23:59:59.999.
    const int64_t days = FloorDiv(m_WallMicroseconds, kMicrosPerDay);
    const int64_t inDay = m_WallMicroseconds - days * kMicrosPerDay;
    CivilFromDays(days, c.Year, c.Month, c.Day);
    const int64_t seconds = inDay / kMicrosPerSecond;
    c.Hour = int(seconds / 3600);
    c.Minute = int(seconds / 60 % 60);
    c.Second = int(seconds % 60);
    c.Millisecond = int(inDay % kMicrosPerSecond / 1000);
    return c;
}

int DateTime::Year() const { return int(Fields().Year); }
int DateTime::Month() const { return Fields().Month; }
int DateTime::Day() const { return Fields().Day; }
int DateTime::Hour() const { return Fields().Hour; }
int DateTime::Minute() const { return Fields().Minute; }
int DateTime::Second() const { return Fields().Second; }
int DateTime::Millisecond() const { return Fields().Millisecond; }

DateTime DateTime::AddSeconds(double seconds) const
{
    return DateTime(m_Kind, m_WallMicroseconds + int64_t(std::llround(seconds * double(kMicrosPerSecond))));
}

}
