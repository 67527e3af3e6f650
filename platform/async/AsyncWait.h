#pragma once
// What a task waits for in the frame loop: a time on the game or the real clock, a number of
// frames, a condition, or the end of the frame; see Delay.h for the functions that make one.
// The task scheduler checks pending waits in the frame's async phase (the end-of-frame wait in
// the end-of-frame phase), in the order they began; a wait never completes inside the
// `co_await` that starts it, except when its token is already cancelled (it throws at once) or
// its condition already holds.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

#include "platform/async/CancellationToken.h"

namespace engine {

class TaskScheduler;
namespace detail {
class TaskFrame;
}

class AsyncWait {
  public:
    enum class Kind { GameTime, RealTime, Frames, Until, EndOfFrame };

    // `amount` is milliseconds for the two clocks and a frame count for Frames.
    AsyncWait(Kind kind, std::int64_t amount, std::function<bool()> until = {},
              CancellationToken token = {});
    // Movable until it begins (the compiler may move it into the coroutine frame); a wait that
    // has begun stays where it is.
    AsyncWait(AsyncWait&& other) noexcept;
    AsyncWait& operator=(AsyncWait&&) = delete;
    AsyncWait(const AsyncWait&) = delete;
    AsyncWait& operator=(const AsyncWait&) = delete;
    ~AsyncWait();

    bool await_ready();
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        static_assert(std::is_base_of_v<detail::TaskFrame, P>,
                      "engine waits are awaited inside Task coroutines; routines use "
                      "the waits of Coroutine.h");
        Begin(awaiting.promise());
    }
    void await_resume();

    // Used by the task scheduler's frame phases.
    bool Poll();
    void Wake();
    Kind kind() const { return kind_; }

  private:
    void Begin(detail::TaskFrame& frame);
    bool Elapsed(double now) const;
    bool ConditionHolds();

    Kind kind_;
    std::int64_t amount_;
    std::function<bool()> until_;
    CancellationToken token_;
    detail::TaskFrame* frame_ = nullptr;  // the waiting task, while registered
    double start_ = 0.0;
    std::int64_t dueFrame_ = 0;
    std::exception_ptr error_;
};

}  // namespace engine
