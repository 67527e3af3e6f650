/*
 * Builds the AsyncWait values that tasks await. The overloads in seconds convert to whole
 * milliseconds and go through DelayMs, and NextFrame is a DelayFrames of one. Timing starts when
 * the returned wait is awaited, not when it is made.
 */
#include "platform/async/Delay.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {
AsyncWait::Kind KindOf(DelayClock clock) {
    return clock == DelayClock::RealTime ? AsyncWait::Kind::RealTime : AsyncWait::Kind::GameTime;
}
}  // namespace

std::int64_t ToWholeMilliseconds(double seconds) {
    constexpr auto kLongest = std::numeric_limits<std::int64_t>::max();
    // Negated so that NaN, for which `>` is false, gives 0 as well.
    if (!(seconds > 0.0)) {
        return 0;
    }
    // 1.5 s gives 1500; 0.0004 s gives round(0.4) = 0, a wait until the next check.
    const double ms = std::round(seconds * 1000.0);
    // Compared before converting: a double beyond the integer range does not convert safely.
    if (ms >= static_cast<double>(kLongest)) {
        // As a double the limit rounds up to 2^63, one more than the integer type holds, so
        // equality must land here too.
        return kLongest;
    }
    return static_cast<std::int64_t>(ms);
}

AsyncWait Delay(double seconds, DelayClock clock, CancellationToken token) {
    return DelayMs(ToWholeMilliseconds(seconds), clock, std::move(token));
}

AsyncWait Delay(double seconds, CancellationToken token) {
    return Delay(seconds, DelayClock::GameTime, std::move(token));
}

AsyncWait DelayMs(std::int64_t milliseconds, DelayClock clock, CancellationToken token) {
    return AsyncWait(KindOf(clock), milliseconds, {}, std::move(token));
}

AsyncWait DelayMs(std::int64_t milliseconds, CancellationToken token) {
    return DelayMs(milliseconds, DelayClock::GameTime, std::move(token));
}

AsyncWait DelayFrames(int frames, CancellationToken token) {
    return AsyncWait(AsyncWait::Kind::Frames, frames, {}, std::move(token));
}

AsyncWait NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

AsyncWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return AsyncWait(AsyncWait::Kind::Until, 0, std::move(predicate), std::move(token));
}

}  // namespace engine
