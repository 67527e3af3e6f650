/*
 * Checks the conversions between Unix seconds and calendar fields, the clock that tests can set by
 * hand, and the clock installed for the whole process. Most tests read a table of cases and go
 * both ways, from an instant to a LocalDateTime and back, so an error in one direction shows even
 * if the text looks right. The UTC offset stored in a LocalDateTime tells the two passes of a
 * repeated autumn hour apart. The installed clock is state shared by the process, so the test that
 * swaps it has to put the old one back.
 */
#include "platform/engine/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/engine/FakeWallClock.h"
#include "platform/engine/Format.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/engine/SystemWallClock.h"

namespace engine {
namespace {

// The plain standard offset of the Berlin-like zone; tables write summer time as 2 * kHour.
constexpr std::int32_t kHour = 3600;
// 2024 in a Berlin-like zone: summer time from 31 March 01:00 UTC to 27 October 01:00 UTC.
constexpr std::int64_t kSummerStarts = 1711846800;
constexpr std::int64_t kSummerEnds = 1729990800;

// Builds the input for local-to-Unix conversions. Without an offset, the clock has to choose one
// from its zone; milliseconds stay at their default.
LocalDateTime At(int year, int month, int day, int hour, int minute, int second,
                 std::optional<std::int32_t> offset = std::nullopt) {
    LocalDateTime local{year, month, day, hour, minute, second};
    local.utcOffsetSeconds = offset;
    return local;
}

TEST(WallClockTest, UtcCalendarArithmeticRoundTripsOverTheWholeRange) {
    struct Case {
        std::int64_t unixSeconds;
        const char* text;
    };
    // The negative case needs rounding toward the past: -1 is the last second of 1969, not a time
    // in 1970. 2000-02-29 exists because a century year divisible by 400 is a leap year.
    const std::vector<Case> cases{
        {0, "1970-01-01 00:00:00"},
        {-1, "1969-12-31 23:59:59"},
        {951782400, "2000-02-29 00:00:00"},
        {1700000000, "2023-11-14 22:13:20"},
        {WallClock::kMinUnixSeconds, "0001-01-01 00:00:00"},
        {WallClock::kMaxUnixSeconds, "9999-12-31 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LocalDateTime utc = WallClock::UtcFromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(Format::DateTime(utc), c.text);
        EXPECT_EQ(WallClock::UnixSecondsFromUtc(utc), c.unixSeconds);
    }
    // Both limits belong to the range, as the table above converts them; one second past either
    // end throws instead of giving year 10000 or year 0.
    EXPECT_THROW(WallClock::UtcFromUnixSeconds(WallClock::kMaxUnixSeconds + 1), std::out_of_range);
    EXPECT_THROW(WallClock::UtcFromUnixSeconds(WallClock::kMinUnixSeconds - 1), std::out_of_range);
}

TEST(WallClockTest, LocalTimeFollowsSummerTimeAcrossBothChanges) {
    const FakeWallClock clock(0, FakeWallClock::EuropeanSummerTime(kHour));
    struct Case {
        std::int64_t unixSeconds;
        const char* local;
        std::int32_t offset;
    };
    // Local time jumps while Unix time moves by one second. At kSummerStarts - 1 it is 00:59:59
    // UTC plus one hour, 01:59:59; a second later it is 01:00:00 UTC plus two hours, 03:00:00.
    const std::vector<Case> cases{
        {kSummerStarts - 1, "2024-03-31 01:59:59", kHour},
        {kSummerStarts, "2024-03-31 03:00:00", 2 * kHour},
        {kSummerEnds - 1, "2024-10-27 02:59:59", 2 * kHour},
        {kSummerEnds, "2024-10-27 02:00:00", kHour},
        {1719835200, "2024-07-01 14:00:00", 2 * kHour},
        {1704067200, "2024-01-01 01:00:00", kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        const LocalDateTime local = clock.ToLocal(c.unixSeconds);
        EXPECT_EQ(Format::DateTime(local), c.local);
        // The stored offset is optional, and an empty one never equals a number, so this also
        // checks that ToLocal fills it in.
        EXPECT_EQ(local.utcOffsetSeconds, c.offset);
        EXPECT_EQ(clock.ToUnixSeconds(local), c.unixSeconds);
    }
}

TEST(WallClockTest, SkippedAndRepeatedLocalHoursResolveSensibly) {
    const FakeWallClock clock(0, FakeWallClock::EuropeanSummerTime(kHour));
    struct Case {
        const char* what;
        LocalDateTime local;
        std::int64_t unixSeconds;
    };
    // The skipped 02:30 is read with the offset before the change: 02:30 minus one hour is 01:30
    // UTC, which the clock then shows as 03:30. The repeated 02:30 is 00:30 UTC in summer time and
    // 01:30 UTC in standard time, so the two answers lie 3600 seconds apart.
    const std::vector<Case> cases{
        {"skipped 02:30 moves forward to 03:30", At(2024, 3, 31, 2, 30, 0), kSummerStarts + 1800},
        {"repeated 02:30 without offset is standard time", At(2024, 10, 27, 2, 30, 0),
         kSummerEnds + 1800},
        {"repeated 02:30 in summer time", At(2024, 10, 27, 2, 30, 0, 2 * kHour),
         kSummerEnds - 1800},
        {"repeated 02:30 in standard time", At(2024, 10, 27, 2, 30, 0, kHour), kSummerEnds + 1800},
        {"an offset that does not apply is ignored", At(2024, 7, 1, 14, 0, 0, 5 * kHour),
         1719835200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clock.ToUnixSeconds(c.local), c.unixSeconds);
    }
    EXPECT_EQ(Format::DateTime(clock.ToLocal(kSummerStarts + 1800)), "2024-03-31 03:30:00");
}

TEST(WallClockTest, EveryInstantAroundTheChangesSurvivesTheRoundTrip) {
    const FakeWallClock clock(0, FakeWallClock::EuropeanSummerTime(0));  // London-like
    for (const std::int64_t change : {kSummerStarts, kSummerEnds}) {
        // Steps of 15 minutes from two hours before to two hours after cover the whole repeated
        // hour. Here 00:30 and 01:30 UTC in October both read 01:30, and only the offset kept by
        // ToLocal leads each back to its own instant.
        for (std::int64_t t = change - 2 * kHour; t <= change + 2 * kHour; t += 900) {
            ASSERT_EQ(clock.ToUnixSeconds(clock.ToLocal(t)), t) << t;
        }
    }
}

TEST(WallClockTest, LocalNowCarriesMillisecondsAlsoBeforeTheEpoch) {
    // -1500 ms splits into -2 s plus 500 ms, so the millisecond part stays between 0 and 999.
    // Rounding toward zero would give -1 s and a negative remainder.
    FakeWallClock clock(-1500, FakeWallClock::FixedOffset(0));
    EXPECT_EQ(clock.UnixSeconds(), -2);
    LocalDateTime now = clock.LocalNow();
    EXPECT_EQ(Format::DateTime(now), "1969-12-31 23:59:58");
    EXPECT_EQ(now.millisecond, 500);

    clock.SetZone(FakeWallClock::EuropeanSummerTime(kHour));
    // The zone is set first because 14:00 is a local time and is read in the current zone.
    clock.SetLocal(At(2024, 7, 1, 14, 0, 0));
    clock.Advance(std::chrono::milliseconds(61250));
    now = clock.LocalNow();
    EXPECT_EQ(Format::DateTime(now), "2024-07-01 14:01:01");
    // 61250 ms is 1 min 1 s and 250 ms. A result of 250 rather than 750 shows that SetLocal also
    // dropped the 500 ms left from the first part.
    EXPECT_EQ(now.millisecond, 250);
    // The local time now converts back to the Unix time now; the local epoch to 0.
    EXPECT_EQ(clock.ToUnixSeconds(now), clock.UnixSeconds());
    EXPECT_EQ(clock.ToUnixSeconds(clock.ToLocal(0)), 0);
}

TEST(WallClockTest, InvalidLocalDatesAreRefused) {
    const FakeWallClock clock;
    for (const LocalDateTime& bad :
         {At(2023, 2, 29, 0, 0, 0), At(2024, 13, 1, 0, 0, 0), At(2024, 1, 1, 24, 0, 0),
          At(0, 1, 1, 0, 0, 0), At(2024, 1, 1, 0, -1, 0)}) {
        EXPECT_FALSE(bad.IsValid());
        EXPECT_THROW(clock.ToUnixSeconds(bad), std::invalid_argument);
    }
    // A clock without a usable zone function is refused when it is built, not at its first
    // conversion.
    EXPECT_THROW(FakeWallClock(0, ZoneFunction{}), std::invalid_argument);
}

TEST(WallClockTest, InstalledClockIsCurrentUntilTheScopeEnds) {
    const std::shared_ptr<WallClock> before = WallClock::Current();
    const auto fake = std::make_shared<FakeWallClock>(1700000000000);
    {
        // The scope needs a name: an unnamed temporary would end with its own statement, and the
        // checks below would see the old clock.
        const ScopedWallClock scope(fake);
        EXPECT_EQ(WallClock::Current(), fake);
        EXPECT_EQ(WallClock::Current()->UnixSeconds(), 1700000000);
    }
    EXPECT_EQ(WallClock::Current(), before);

    // Installing null brings back the system clock, and Install hands over the clock it replaced.
    // The check below is an EXPECT, so the old clock is restored even when it fails.
    const std::shared_ptr<WallClock> previous = WallClock::Install(nullptr);
    EXPECT_NE(dynamic_cast<SystemWallClock*>(WallClock::Current().get()), nullptr);
    WallClock::Install(previous);
}

TEST(WallClockTest, SystemClockAgreesWithTheCLibrary) {
    const SystemWallClock clock;
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = clock.UnixSeconds();
    EXPECT_GE(now, before);
    // Five seconds of slack allow for a slow machine between the two readings.
    EXPECT_LE(now, before + 5);
    std::tm expected{};
    const std::time_t instant = static_cast<std::time_t>(now);
    ASSERT_NE(localtime_r(&instant, &expected), nullptr);
    // Both sides convert the same instant, so a second that passes during the test cannot make
    // them differ. tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    const LocalDateTime local = clock.ToLocal(now);
    EXPECT_EQ(local.year, expected.tm_year + 1900);
    EXPECT_EQ(local.month, expected.tm_mon + 1);
    EXPECT_EQ(local.day, expected.tm_mday);
    EXPECT_EQ(local.hour, expected.tm_hour);
    EXPECT_EQ(local.minute, expected.tm_min);
    EXPECT_EQ(clock.ToUnixSeconds(local), now);
}

}  // namespace
}  // namespace engine
