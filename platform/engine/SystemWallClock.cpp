/*
 * Reads the time from the system clock and the zone offset from the C library, keeping no state of
 * its own.
 */
#include "platform/engine/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemWallClock::UnixMilliseconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::int32_t SystemWallClock::UtcOffsetAt(std::int64_t unixSeconds) const {
    const std::time_t instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) {
        return 0;  // outside what the C library can convert: treat as UTC
    }
    // Seconds east of UTC, summer time included: a zone two hours ahead gives 7200.
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace engine
