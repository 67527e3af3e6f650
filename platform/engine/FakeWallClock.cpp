/*
 * Serves a settable time and a replaceable zone function, both guarded by one mutex so that a test
 * can move the clock while other threads read it. The zone is never empty, since the constructor
 * and SetZone both reject an empty function, and UtcOffsetAt relies on that when it calls it
 * unchecked.
 */
#include "platform/engine/FakeWallClock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Unix time of the last Sunday of the month at 01:00 UTC.
std::int64_t LastSundayAtOneUtc(int year, unsigned month) {
    using namespace std::chrono;
    const sys_days lastDay{
        year_month_day_last{std::chrono::year{year}, month_day_last{std::chrono::month{month}}}};
    // Weekday subtraction wraps to 0 to 6 days, so this never leaves the month's last week: 31
    // October 2024 is a Thursday, 4 days past Sunday, which gives the 27th.
    const sys_days lastSunday = lastDay - (weekday{lastDay} - Sunday);
    return duration_cast<seconds>(lastSunday.time_since_epoch()).count() + 3600;
}

}  // namespace

FakeWallClock::FakeWallClock(std::int64_t unixMilliseconds, ZoneFunction zone)
    : unixMilliseconds_(unixMilliseconds), zone_(std::move(zone)) {
    if (!zone_) {
        throw std::invalid_argument("FakeWallClock needs a zone function");
    }
}

std::int64_t FakeWallClock::UnixMilliseconds() const {
    const std::scoped_lock lock(mutex_);
    return unixMilliseconds_;
}

std::int32_t FakeWallClock::UtcOffsetAt(std::int64_t unixSeconds) const {
    // Called on a copy outside the lock, because the mutex is not recursive and a zone function
    // that reads this clock would deadlock.
    ZoneFunction zone;
    {
        const std::scoped_lock lock(mutex_);
        zone = zone_;
    }
    return zone(unixSeconds);
}

void FakeWallClock::SetUnixMilliseconds(std::int64_t unixMilliseconds) {
    const std::scoped_lock lock(mutex_);
    unixMilliseconds_ = unixMilliseconds;
}

void FakeWallClock::SetLocal(const LocalDateTime& local) {
    SetUnixMilliseconds(ToUnixSeconds(local) * 1000 + local.millisecond);
}

void FakeWallClock::Advance(std::chrono::milliseconds step) {
    const std::scoped_lock lock(mutex_);
    unixMilliseconds_ += step.count();
}

void FakeWallClock::SetZone(ZoneFunction zone) {
    if (!zone) {
        throw std::invalid_argument("FakeWallClock needs a zone function");
    }
    const std::scoped_lock lock(mutex_);
    zone_ = std::move(zone);
}

ZoneFunction FakeWallClock::FixedOffset(std::int32_t offsetSeconds) {
    return [offsetSeconds](std::int64_t) { return offsetSeconds; };
}

ZoneFunction FakeWallClock::EuropeanSummerTime(std::int32_t standardOffsetSeconds) {
    return [standardOffsetSeconds](std::int64_t unixSeconds) {
        // The clamped value only picks the year; the comparisons below use the time as given.
        const std::int64_t clamped =
            std::clamp(unixSeconds, WallClock::kMinUnixSeconds, WallClock::kMaxUnixSeconds);
        const int year = WallClock::UtcFromUnixSeconds(clamped).year;
        // The start is included and the end is not: with a standard offset of 3600, 31 March 2024
        // gives 3600 at 00:59:59 UTC and 7200 at 01:00:00.
        const bool summer = unixSeconds >= LastSundayAtOneUtc(year, 3) &&
                            unixSeconds < LastSundayAtOneUtc(year, 10);
        return summer ? standardOffsetSeconds + 3600 : standardOffsetSeconds;
    };
}

}  // namespace engine
