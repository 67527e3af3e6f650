#pragma once
#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/async/Delay.h"
#include "platform/async/Promise.h"
#include "platform/async/Task.h"
#include "platform/async/WorkerPool.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace detail {
template <class R, class F>
void RunAndSettle(const Promise<R>& promise, F& work) {
    try {
        if constexpr (std::is_void_v<R>) {
            work();
            promise.SetResult();
        } else {
            promise.SetResult(work());
        }
    } catch (...) {
        promise.SetException(std::current_exception());
    }
}
}  // namespace detail

// Runs `work` on the runtime's worker pool and completes on the main thread (the awaiting task
// resumes in the frame's phase 6 after the work is done); an exception thrown by `work` is
// rethrown to the awaiter. `work` is moved to the worker and destroyed there, so it should
// capture values, not main-thread objects.
//
//   const std::string text = co_await engine::RunOnWorker([path] { return ReadFile(path); });
template <class F>
requires std::invocable<F&> Task<std::invoke_result_t<F&>> RunOnWorker(F work) {
    using R = std::invoke_result_t<F&>;
    const Promise<R> done;
    Runtime::Current().Service<WorkerPool>().Post(
        [done, work = std::move(work)]() mutable { detail::RunAndSettle(done, work); });
    // A quick job may be done before the await: still resume from the frame loop, never inline,
    // so the caller's code after the await always runs in a later frame's phase 6.
    co_await DelayFrames(1);
    if constexpr (std::is_void_v<R>) {
        co_await done;
    } else {
        co_return co_await done;
    }
}

}  // namespace engine
