#pragma once
// Conversions between epoch milliseconds and date-times on the device's local clock or UTC, and the
// rules of times built on them (the day change at local midnight, validity windows). Pure functions
// of the clock and the time zone, so that the game server applies the same rules.
#include "shell/DateTime.h"
#include <cstdint>

namespace game {

/// Epoch milliseconds (since 1970-01-01 00:00 UTC) ↔ date-times. The local clock is the process
/// time zone (TZ; engine::Clock::SetTimeZone pins it for tests), with its daylight-saving rules.
class TimeExtension {
public:
    /// The local date-time of an epoch-milliseconds value.
    static DateTime ParseToLocalTime(int64_t epochMs);
    /// The UTC date-time of an epoch-milliseconds value.
    static DateTime ParseToGMTTime(int64_t epochMs);
    /// The date-time converted to UTC, as epoch milliseconds rounded to the nearest (ties to even).
    /// A local reading that a fall-back repeats is taken as its first occurrence; one that a
    /// spring-forward skips is read with the offset before the change.
    static int64_t ParseToEpoch(const DateTime& dateTime);
    /// The date-time's own wall-clock milliseconds since 1970-01-01 00:00 of that clock (a local epoch
    /// value when the date-time is local), rounded like ParseToEpoch.
    static int64_t ParseToLocalEpoch(const DateTime& dateTime);
    /// Seconds the local clock is ahead of UTC at that moment.
    static int64_t LocalOffsetSeconds(int64_t epochMs);

    /// Whether the two epoch-ms times fall on different local calendar dates; true when `compareDT`
    /// is 0 (the event never happened), so the day changes at local midnight.
    static bool IsDifferentDay(int64_t curTime, int64_t compareDT);
    /// Seconds from `curTime` to `compareDT` on the local wall clock (negative when past).
    static double GetRemainTime(int64_t curTime, int64_t compareDT);
    /// True when both bounds are 0 (always valid); otherwise stdt ≤ curTime ≤ eddt, bounds included.
    static bool IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt);
};

}
