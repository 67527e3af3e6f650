#pragma once
// Runs a test engine's frames while network threads and loopback servers work, so completions
// really arrive between frames. Each frame advances the engine's clocks by the wall time that
// passed since the last one: the engine's real-time clock then follows the wall clock, and
// waits on it can be compared with a server's arrival times.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Runtime.h"

namespace testsupport {

struct PumpResult {
    bool done = false;
    long frames = 0;  // frames run while waiting
};

inline PumpResult PumpWallClock(engine::Runtime& runtime, const std::function<bool()>& done,
                                std::chrono::milliseconds cap = std::chrono::seconds(20)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + cap;
    Clock::time_point last = Clock::now();
    PumpResult result;
    while (!(result.done = done())) {
        if (Clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const Clock::time_point now = Clock::now();
        runtime.Step(std::chrono::duration<float>(now - last).count());
        last = now;
        ++result.frames;
    }
    return result;
}

}  // namespace testsupport
