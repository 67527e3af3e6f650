#pragma once
#include <chrono>
#include <mutex>

#include "platform/engine/WallClock.h"

namespace engine {

// A clock for tests: it stands still at a settable instant, and its zone is any offset
// function, so a test can place itself in summer time or across a zone change.
class FakeWallClock final : public WallClock {
  public:
    explicit FakeWallClock(std::int64_t unixMilliseconds = 0, ZoneFunction zone = FixedOffset(0));

    std::int64_t UnixMilliseconds() const override;
    std::int32_t UtcOffsetAt(std::int64_t unixSeconds) const override;

    void SetUnixMilliseconds(std::int64_t unixMilliseconds);
    void SetUnixSeconds(std::int64_t unixSeconds) { SetUnixMilliseconds(unixSeconds * 1000); }
    // Moves to the instant a local date and time names in the clock's own zone.
    void SetLocal(const LocalDateTime& local);
    void Advance(std::chrono::milliseconds step);
    void SetZone(ZoneFunction zone);

    // A zone with one offset all year.
    static ZoneFunction FixedOffset(std::int32_t offsetSeconds);
    // The European Union's rule: one hour ahead of the standard offset from the last Sunday
    // of March, 01:00 UTC, to the last Sunday of October, 01:00 UTC (standardOffsetSeconds
    // 3600 is Berlin or Paris, 0 is London).
    static ZoneFunction EuropeanSummerTime(std::int32_t standardOffsetSeconds);

  private:
    mutable std::mutex mutex_;
    std::int64_t unixMilliseconds_;
    ZoneFunction zone_;
};

}  // namespace engine
