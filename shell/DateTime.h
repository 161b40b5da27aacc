#pragma once
// A calendar date and time read on one wall clock, the device's local one or UTC.
#include <cstdint>

namespace game {

/// A date-time to the microsecond on a wall clock. It carries which clock it was read on, so that
/// converting it back to epoch milliseconds knows whether the local offset applies.
class DateTime {
public:
    enum class kKIND { Utc, Local };

    DateTime() = default;
    /// The wall-clock moment `wallMicroseconds` after 1970-01-01 00:00 of that same clock.
    DateTime(kKIND kind, int64_t wallMicroseconds) : m_Kind(kind), m_WallMicroseconds(wallMicroseconds) { }
    /// From calendar fields (month 1-12, day 1-31); fields out of range carry over like a calendar does.
    static DateTime FromCalendar(kKIND kind, int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
        int millisecond = 0);

    kKIND Kind() const { return m_Kind; }
    int64_t WallMicroseconds() const { return m_WallMicroseconds; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    /// The same clock, `seconds` later (earlier when negative), to the nearest microsecond.
    DateTime AddSeconds(double seconds) const;
    /// Wall-clock seconds from `earlier` to this one.
    double SecondsSince(const DateTime& earlier) const { return double(m_WallMicroseconds - earlier.m_WallMicroseconds) / 1e6; }

    bool operator==(const DateTime&) const = default;

private:
    struct Civil {
        int64_t Year;
        int Month, Day, Hour, Minute, Second, Millisecond;
    };
    Civil Fields() const;

    kKIND m_Kind { kKIND::Utc };
    int64_t m_WallMicroseconds { 0 };
};

}
