#include "engine/core/Clock.h"
#include "shell/TimeExtension.h"
#include "shell/UtilManagerExtension.h"
#include "support/PinnedClock.h"
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

using game::DateTime;
using game::TimeExtension;
using kKIND = DateTime::kKIND;

namespace {

// Pins the process time zone for one test and puts the old one back afterwards.
class TimeZoneFixture : public testing::Test {
protected:
    // Works by its lifetime alone: GoogleTest builds a new fixture for each test and destroys it
    // afterwards, even when an expectation failed, so no test resets the zone itself.
    testsupport::PinnedClock m_Restore;
};

// An instant given by its UTC calendar reading; independent of the zone under test.
int64_t Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    // The result is in milliseconds, so callers add a sub-second part as a plain number, such as +
    // 250. ParseToEpoch is itself under test here: a change to how it treats Utc readings moves
    // the expected values too.
    return TimeExtension::ParseToEpoch(DateTime::FromCalendar(kKIND::Utc, year, month, day, hour, minute, second));
}

using TimeExtensionTest = TimeZoneFixture;

TEST_F(TimeExtensionTest, LocalAndUtcReadingsOfOneInstant)
{
    engine::Clock::SetTimeZone("Asia/Seoul");
    // 15:30:05 UTC plus nine hours is 00:30:05 on 1 January 2025, so the local reading has to
    // carry into day, month and year at once.
    const int64_t t = Utc(2024, 12, 31, 15, 30, 5) + 250;
    DateTime local = TimeExtension::ParseToLocalTime(t);
    EXPECT_EQ(local.Kind(), kKIND::Local);
    EXPECT_EQ((std::array { local.Year(), local.Month(), local.Day(), local.Hour(), local.Minute(), local.Second(), local.Millisecond() }),
        (std::array { 2025, 1, 1, 0, 30, 5, 250 }));
    DateTime gmt = TimeExtension::ParseToGMTTime(t);
    EXPECT_EQ((std::array { gmt.Year(), gmt.Month(), gmt.Day(), gmt.Hour() }), (std::array { 2024, 12, 31, 15 }));

    EXPECT_EQ(TimeExtension::ParseToEpoch(local), t);
    EXPECT_EQ(TimeExtension::ParseToEpoch(gmt), t);
    // The local epoch counts the wall reading as it stands: the Local reading comes out nine hours
    // ahead of t, while the Utc reading gets no offset.
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(local), t + 9 * 3600 * 1000);
    EXPECT_EQ(TimeExtension::ParseToLocalEpoch(gmt), t);
}

TEST_F(TimeExtensionTest, LocalTimesRoundTripAcrossDaylightSavingChanges)
{
    engine::Clock::SetTimeZone("America/New_York");
    // In order: the last second of EST (01:59:59), the first of EDT (03:00), the first pass
    // through the repeated 01:30, 02:00 EST after it, one millisecond before the epoch, and the
    // epoch.
    for (int64_t t : { Utc(2024, 3, 10, 6, 59, 59), Utc(2024, 3, 10, 7, 0), Utc(2024, 11, 3, 5, 30),
             Utc(2024, 11, 3, 7, 0), Utc(1969, 12, 31, 23, 59, 59) + 999, int64_t(0) }) {
        EXPECT_EQ(TimeExtension::ParseToEpoch(TimeExtension::ParseToLocalTime(t)), t) << t;
    }
    // A wall reading cannot say which of a repeated hour it was: 01:30 EST reads as 01:30 EDT, and the
    // 02:30 that the spring-forward skips reads as 03:30 EDT.
    EXPECT_EQ(TimeExtension::ParseToEpoch(TimeExtension::ParseToLocalTime(Utc(2024, 11, 3, 6, 30))), Utc(2024, 11, 3, 5, 30));
    // The skipped 02:30 is resolved with the standard offset of five hours, giving 07:30 UTC; the
    // daylight offset would give 06:30 UTC.
    EXPECT_EQ(TimeExtension::ParseToEpoch(DateTime::FromCalendar(kKIND::Local, 2024, 3, 10, 2, 30)), Utc(2024, 3, 10, 7, 30));
    EXPECT_EQ(TimeExtension::LocalOffsetSeconds(Utc(2024, 1, 15, 12, 0)), -5 * 3600);
    EXPECT_EQ(TimeExtension::LocalOffsetSeconds(Utc(2024, 7, 15, 12, 0)), -4 * 3600);
    // Adding the game's tick to a local reading moves the instant by that much away from the changes.
    DateTime noon = TimeExtension::ParseToLocalTime(Utc(2024, 7, 15, 16, 0));
    EXPECT_EQ(TimeExtension::ParseToEpoch(noon.AddSeconds(90.5)), Utc(2024, 7, 15, 16, 1, 30) + 500);
}

TEST_F(TimeExtensionTest, EpochMillisecondsRoundHalfToEven)
{
    // Pairs of microseconds, the unit DateTime is built from, and expected milliseconds. 1500 and
    // 2500 are exact halves and both go to the even 2, while 2501 is past the half and gives 3.
    const std::pair<int64_t, int64_t> kCases[] = {
        { 1500, 2 }, { 2500, 2 }, { 2501, 3 }, { 2499, 2 }, { -1500, -2 }, { -2500, -2 }, { -2501, -3 }, { 999'999, 1000 },
    };
    for (auto [micros, ms] : kCases) {
        EXPECT_EQ(TimeExtension::ParseToEpoch(DateTime(kKIND::Utc, micros)), ms) << micros;
        // No zone offset enters the local epoch, so the table holds without setting a zone.
        EXPECT_EQ(TimeExtension::ParseToLocalEpoch(DateTime(kKIND::Local, micros)), ms) << micros;
    }
}

struct DayCase {
    const char* Zone;
    int64_t Cur;
    int64_t Compare;
    bool Different;
    const char* What;
};

TEST_F(TimeExtensionTest, DayChangesAtLocalMidnight)
{
    const DayCase kCases[] = {
        { "Asia/Seoul", Utc(2024, 5, 1, 15, 0), Utc(2024, 5, 1, 14, 59), true, "one minute across midnight KST, same UTC date" },
        { "Asia/Seoul", Utc(2024, 5, 2, 14, 0), Utc(2024, 5, 1, 15, 0), false, "00:00 to 23:00 of one KST day" },
        { "Asia/Seoul", Utc(2024, 5, 1, 23, 0), Utc(2024, 5, 1, 1, 0), true, "same UTC date, two KST dates" },
        { "America/New_York", Utc(2024, 3, 10, 5, 0), Utc(2024, 3, 10, 4, 59), true, "one minute across midnight EST" },
        { "America/New_York", Utc(2024, 3, 11, 3, 30), Utc(2024, 3, 10, 5, 30), false, "00:30 to 23:30 of the 23-hour day" },
        { "America/New_York", Utc(2024, 11, 4, 4, 30), Utc(2024, 11, 3, 4, 30), false, "24 hours apart within the 25-hour day" },
        { "America/New_York", Utc(2024, 11, 4, 5, 0), Utc(2024, 11, 4, 4, 59), true, "one minute across midnight after fall-back" },
        { "America/New_York", Utc(2025, 1, 1, 5, 0), Utc(2024, 12, 31, 5, 0), true, "across the new year" },
        { "UTC", Utc(2024, 5, 1, 0, 0), 0, true, "never happened" },
    };
    for (auto& c : kCases) {
        engine::Clock::SetTimeZone(c.Zone);
        EXPECT_EQ(TimeExtension::IsDifferentDay(c.Cur, c.Compare), c.Different) << c.Zone << ": " << c.What;
        if (c.Compare != 0) {
            EXPECT_EQ(TimeExtension::IsDifferentDay(c.Compare, c.Cur), c.Different) << c.Zone << ": " << c.What << " (swapped)";
        }
    }
}

TEST_F(TimeExtensionTest, TheDeviceClockFollowsAPinnedNow)
{
    engine::Clock::SetTimeZone("Asia/Seoul");
    const int64_t pinned = Utc(2024, 5, 1, 14, 59, 30);
    engine::Clock::Pin(pinned);
    const int64_t now = game::UtilManagerExtension::TimeToMilliseconds();
    EXPECT_GE(now, pinned);
    EXPECT_LT(now, pinned + 30'000) << "still before local midnight";
    EXPECT_FALSE(TimeExtension::IsDifferentDay(now, Utc(2024, 4, 30, 15, 0)));
    EXPECT_TRUE(TimeExtension::IsDifferentDay(now, Utc(2024, 4, 30, 14, 59)));
}

TEST_F(TimeExtensionTest, RemainTimeIsSignedSeconds)
{
    engine::Clock::SetTimeZone("Asia/Seoul");
    const int64_t t = Utc(2024, 5, 1, 12, 0);
    EXPECT_DOUBLE_EQ(TimeExtension::GetRemainTime(t, t + 90'500), 90.5);
    EXPECT_DOUBLE_EQ(TimeExtension::GetRemainTime(t, t - 3'600'000), -3600);
}

TEST(TimeRulesTest, ValidTimeBounds)
{
    const int64_t s = 1'000, e = 5'000;
    struct {
        int64_t Start, Cur, End;
        bool Valid;
    } kCases[] = {
        { 0, 123'456, 0, true }, { s, s, e, true }, { s, e, e, true }, { s, 3'000, e, true },
        { s, s - 1, e, false }, { s, e + 1, e, false }, { 0, e, e, true }, { 0, e + 1, e, false },
        // Only both bounds at 0 mean "always": a start without an end is never valid.
        { s, e, 0, false },
    };
    for (auto& c : kCases)
        EXPECT_EQ(TimeExtension::IsValidTime(c.Start, c.Cur, c.End), c.Valid) << c.Start << " " << c.Cur << " " << c.End;
}

}
