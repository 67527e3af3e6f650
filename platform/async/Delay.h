#pragma once
// Waits for tasks (`co_await engine::Delay(1.5)` inside a Task coroutine).
//
//   Delay(seconds) / DelayMs(ms)   game time (scaled: frozen while the time scale is 0) or real
//                                  time; seconds are rounded to whole milliseconds, and a
//                                  negative, zero or NaN length waits until the next check
//   DelayFrames(n), NextFrame()    resume in the async phase n frames later
//   WaitUntil(predicate)           checked at once, then once per frame; an exception thrown by
//                                  the predicate is thrown into the task
//
// All of them resume in the frame's async phase (phase 6) and take an optional cancellation
// token: once it is set the wait ends with OperationCanceledError at its next check, or at once
// when it was set before the wait began.
//
// The routine waits of Coroutine.h work inside tasks too (NextFrame(), WaitForSeconds(),
// WaitForSecondsRealtime(), WaitUntil(), WaitWhile(), WaitForEndOfFrame()), without a token;
// the overloads here that take a token have the same names.
#include <cstdint>
#include <functional>

#include "platform/async/AsyncWait.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Coroutine.h"

namespace engine {

enum class DelayClock { GameTime, RealTime };

// Seconds to whole milliseconds, rounded to nearest; NaN and negative give 0, +infinity the
// largest length (a wait that never ends on its own).
std::int64_t ToWholeMilliseconds(double seconds);

AsyncWait Delay(double seconds, DelayClock clock = DelayClock::GameTime,
                CancellationToken token = {});
AsyncWait Delay(double seconds, CancellationToken token);
AsyncWait DelayMs(std::int64_t milliseconds, DelayClock clock = DelayClock::GameTime,
                  CancellationToken token = {});
AsyncWait DelayMs(std::int64_t milliseconds, CancellationToken token);
AsyncWait DelayFrames(int frames, CancellationToken token = {});
AsyncWait NextFrame(CancellationToken token);
AsyncWait WaitUntil(std::function<bool()> predicate, CancellationToken token);

}  // namespace engine
