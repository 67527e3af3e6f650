#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/LocalDateTime.h"

namespace engine {

// The offset of local time from UTC, in seconds east, in force at a Unix instant.
using ZoneFunction = std::function<std::int32_t(std::int64_t unixSeconds)>;

// The date-and-time source of the game: Unix time (UTC) and the local calendar. The zone is
// given by UtcOffsetAt, from which both conversions follow, so that a test clock with a summer
// time rule behaves exactly like the device. Instants are limited to the years 1 to 9999.
class WallClock {
  public:
    static constexpr std::int64_t kMinUnixSeconds = -62135596800;  // 0001-01-01 00:00:00 UTC
    static constexpr std::int64_t kMaxUnixSeconds = 253402300799;  // 9999-12-31 23:59:59 UTC

    virtual ~WallClock() = default;

    virtual std::int64_t UnixMilliseconds() const = 0;
    virtual std::int32_t UtcOffsetAt(std::int64_t unixSeconds) const = 0;

    // Whole seconds, rounded down (also before 1970).
    std::int64_t UnixSeconds() const;
    LocalDateTime LocalNow() const;
    // Throws std::out_of_range outside the supported years.
    LocalDateTime ToLocal(std::int64_t unixSeconds) const;
    // The instant a local date and time names. A time that occurs twice (summer time ends)
    // is taken in the offset the value carries if that is one of the two, else in standard
    // time, the later one; a time that is skipped (summer time starts) is moved forward by the
    // length of the gap. Milliseconds are ignored. Throws std::invalid_argument for an invalid
    // date or time.
    std::int64_t ToUnixSeconds(const LocalDateTime& local) const;

    // Pure calendar arithmetic on UTC, with no zone involved.
    static LocalDateTime UtcFromUnixSeconds(std::int64_t unixSeconds);
    static std::int64_t UnixSecondsFromUtc(const LocalDateTime& utc);

    // The clock the game reads; the system clock unless one was installed.
    static std::shared_ptr<WallClock> Current();
    // Installs a clock and returns the previous one; null puts the system clock back.
    static std::shared_ptr<WallClock> Install(std::shared_ptr<WallClock> clock);
};

}  // namespace engine
