/*
 * Converts between Unix time and calendar dates, and holds the one clock that the process reads.
 * Everything rests on two virtual calls, the milliseconds now and the zone offset at an instant.
 * Going to local time adds the offset and then does plain UTC calendar arithmetic; coming back
 * must search for the offset, since it depends on the instant being sought. A mutex guards the
 * installed clock.
 */
#include "platform/engine/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/engine/SystemWallClock.h"

namespace engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward minus infinity where plain division rounds toward zero: -1500 / 1000 gives -1 with
// a remainder, so the result is -2.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// `current` is initialized from `system`, so `system` must stay declared before it.
struct ClockSlot {
    std::mutex mutex;
    std::shared_ptr<WallClock> system = std::make_shared<SystemWallClock>();
    std::shared_ptr<WallClock> current = system;
};

ClockSlot& Slot() {
    static ClockSlot slot;
    return slot;
}

}  // namespace

std::int64_t WallClock::UnixSeconds() const {
    return FloorDiv(UnixMilliseconds(), 1000);
}

LocalDateTime WallClock::LocalNow() const {
    // Read once, so that the second and the millisecond belong to the same moment.
    const std::int64_t milliseconds = UnixMilliseconds();
    LocalDateTime local = ToLocal(FloorDiv(milliseconds, 1000));
    // Never negative, thanks to the floor: -1500 ms is second -2 plus 500 ms.
    local.millisecond = static_cast<int>(milliseconds - FloorDiv(milliseconds, 1000) * 1000);
    return local;
}

LocalDateTime WallClock::ToLocal(std::int64_t unixSeconds) const {
    const std::int32_t offset = UtcOffsetAt(unixSeconds);
    LocalDateTime local = UtcFromUnixSeconds(unixSeconds + offset);
    local.utcOffsetSeconds = offset;
    return local;
}

std::int64_t WallClock::ToUnixSeconds(const LocalDateTime& local) const {
    if (!local.IsValid()) {
        throw std::invalid_argument(fmt::format(
            "not a valid local date and time: {:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.year,
            local.month, local.day, local.hour, local.minute, local.second));
    }
    LocalDateTime wall = local;
    wall.millisecond = 0;
    // The wall time read as if it were UTC; subtracting the right offset gives the true instant.
    const std::int64_t asUtc = UnixSecondsFromUtc(wall);
    // Zone changes are months apart, so the offsets a day either side are the only ones that
    // can apply to this wall time; an offset fits when it is the one in force at the instant
    // it gives.
    const std::int32_t before = UtcOffsetAt(asUtc - kSecondsPerDay);
    const std::array<std::int32_t, 3> probes{before, UtcOffsetAt(asUtc),
                                             UtcOffsetAt(asUtc + kSecondsPerDay)};
    std::vector<std::int32_t> fitting;
    for (const std::int32_t offset : probes) {
        const bool seen = std::find(fitting.begin(), fitting.end(), offset) != fitting.end();
        if (!seen && UtcOffsetAt(asUtc - offset) == offset) {
            fitting.push_back(offset);
        }
    }
    if (fitting.empty()) {
        // If 02:00 jumps to 03:00 as the offset goes from 3600 to 7200, 02:30 becomes 01:30 UTC,
        // which the clock shows as 03:30.
        return asUtc - before;  // in a gap: read with the offset before it, i.e. moved forward
    }
    if (local.utcOffsetSeconds) {
        for (const std::int32_t offset : fitting) {
            if (offset == *local.utcOffsetSeconds) {
                return asUtc - offset;
            }
        }
    }
    // The smallest offset gives the latest instant. For a 02:30 that fits both 7200 and 3600, the
    // choice is 01:30 UTC, not 00:30.
    return asUtc - *std::min_element(fitting.begin(), fitting.end());
}

LocalDateTime WallClock::UtcFromUnixSeconds(std::int64_t unixSeconds) {
    // Checked first, so the day count below is sure to fit the cast to int.
    if (unixSeconds < kMinUnixSeconds || unixSeconds > kMaxUnixSeconds) {
        throw std::out_of_range(
            fmt::format("Unix time {} is outside the years 1 to 9999", unixSeconds));
    }
    const std::int64_t days = FloorDiv(unixSeconds, kSecondsPerDay);
    // Between 0 and 86399 even before 1970: second -1 is day -1, second 86399, or 23:59:59.
    const std::int64_t secondOfDay = unixSeconds - days * kSecondsPerDay;
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(days)}}};
    LocalDateTime utc;
    utc.year = static_cast<int>(date.year());
    utc.month = static_cast<int>(static_cast<unsigned>(date.month()));
    utc.day = static_cast<int>(static_cast<unsigned>(date.day()));
    utc.hour = static_cast<int>(secondOfDay / 3600);
    utc.minute = static_cast<int>(secondOfDay / 60 % 60);
    utc.second = static_cast<int>(secondOfDay % 60);
    utc.utcOffsetSeconds = 0;
    return utc;
}

std::int64_t WallClock::UnixSecondsFromUtc(const LocalDateTime& utc) {
    if (!utc.IsValid()) {
        throw std::invalid_argument("not a valid date and time");
    }
    const std::chrono::sys_days date{std::chrono::year_month_day{
        std::chrono::year{utc.year}, std::chrono::month{static_cast<unsigned>(utc.month)},
        std::chrono::day{static_cast<unsigned>(utc.day)}}};
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * kSecondsPerDay +
           utc.hour * 3600 + utc.minute * 60 + utc.second;
}

std::shared_ptr<WallClock> WallClock::Current() {
    ClockSlot& slot = Slot();
    const std::scoped_lock lock(slot.mutex);
    // The caller gets shared ownership, so its clock outlives a later Install.
    return slot.current;
}

std::shared_ptr<WallClock> WallClock::Install(std::shared_ptr<WallClock> clock) {
    ClockSlot& slot = Slot();
    const std::scoped_lock lock(slot.mutex);
    std::shared_ptr<WallClock> previous = std::move(slot.current);
    slot.current = clock ? std::move(clock) : slot.system;
    return previous;
}

}  // namespace engine
