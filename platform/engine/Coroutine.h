#pragma once
// Routines: C++20 coroutines started on a component, resumed by the frame loop.
//
//   engine::Routine Blink() {
//       while (true) {
//           co_await engine::WaitForSeconds(0.5f);   // scaled game time
//           ...
//       }
//   }
//   StartCoroutine(Blink());
//
// The first segment runs inside StartCoroutine. A routine ends when it returns, when it is
// stopped, when it throws (the error is logged), or when its owner is destroyed or its owner's
// object becomes inactive. Disabling only the component does not stop it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class CoroutineScheduler;
struct CoroutineRecord;

class Routine {
  public:
    struct promise_type {
        CoroutineRecord* record = nullptr;  // set when started on an owner
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested routine of the same owner; the caller resumes
    // once it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

  private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Identifies a started routine; stopping a finished routine does nothing.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

namespace detail {
bool SuspendRoutine(Routine::Handle h, WaitCondition condition);
}

// `co_await` one of these inside a Routine.
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        return detail::SuspendRoutine(h, std::move(condition));
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {{WaitCondition::Kind::NextFrame}};
}
inline WaitAwaiter WaitForSeconds(float seconds) {
    return {{WaitCondition::Kind::GameSeconds, seconds}};
}
inline WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{WaitCondition::Kind::RealSeconds, seconds}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{WaitCondition::Kind::Until, 0.0, std::move(predicate)}};
}
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}
inline WaitAwaiter WaitForEndOfFrame() {
    return {{WaitCondition::Kind::EndOfFrame}};
}

}  // namespace engine
