#pragma once
// For tests of calls that could lock themselves out: a call that never returns would hang the
// test until the runner's time-out, so the program stops at once with a message instead.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace testsupport {

// Runs `call` and returns what it returns; aborts with `message` if it takes over 10 s.
template <class Call>
auto ReturnsWithin10s(const char* message, Call&& call) {
    std::atomic<bool> done{false};
    std::jthread watchdog([&done, message] {
        for (int i = 0; i < 1000 && !done.load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!done.load()) {
            std::fprintf(stderr, "%s\n", message);
            std::abort();
        }
    });
    // Set however the call ends, so a call that throws is not also reported as stuck.
    struct Finished {
        std::atomic<bool>& done;
        ~Finished() { done.store(true); }
    } finished{done};
    return std::forward<Call>(call)();
}

}  // namespace testsupport
