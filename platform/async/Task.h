#pragma once
// Tasks: awaitable C++20 coroutines for asynchronous game work (server calls, waits, callbacks).
//
//   engine::Task<int> CountDown(engine::CancellationToken token) {
//       co_await engine::Delay(1.0, token);      // game time, checked in the async phase
//       const Answer answer = co_await server.Ask();
//       co_return answer.value;
//   }
//   engine::Task<> Start() {
//       const int n = co_await CountDown(cts.Token());   // errors propagate to the awaiter
//   }
//   Start().BindTo(*this).Forget();              // fire and forget, dropped with its owner
//
// Rules:
//   - A task starts eagerly: the call runs the body synchronously up to its first suspension
//     (a body that never suspends has completed when the call returns, faults included).
//   - Every continuation runs on the main thread, in the frame loop's async phase or inline in
//     the main-thread code that completed what the task waited for; a task never hops threads.
//     Blocking work goes to RunOnWorker (RunOnWorker.h). Handles are main-thread objects too.
//   - A task can be awaited once, by one other task (std::logic_error otherwise); its outcome
//     stays readable through the handle (IsCompleted, Result) afterwards.
//   - Dropping the handle does not stop the task: it runs on detached, exactly as with Forget.
//     A detached task's error is written to the error log (Debug::LogException); a cancellation
//     (OperationCanceledError) ends it silently.
//   - BindTo(owner): once the owner is destroyed the task is not resumed again; it ends as
//     cancelled (and a task awaiting it gets OperationCanceledError).
//   - Tasks belong to the runtime that was current when they began. When it is torn down,
//     nothing is resumed any more and every suspended task frame is destroyed; handles left
//     over then read as cancelled.
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/TaskAwaiter.h"
#include "platform/async/TaskPromise.h"
#include "platform/async/TaskState.h"
#include "platform/engine/Object.h"

namespace engine {

template <class T = void>
class Task;

template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    Task(Task&& other) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    // A task that has already succeeded, for code paths that need no coroutine (an override
    // with nothing to wait for).
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->SetValue(std::move(value));
        return Task(std::move(state));
    }
    static Task Completed() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->SetValue();
        return Task(std::move(state));
    }

    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->completed(); }
    bool IsFaulted() const { return Is(detail::TaskStateBase::Status::Faulted); }
    bool IsCanceled() const { return Is(detail::TaskStateBase::Status::Canceled); }
    bool IsSucceeded() const { return Is(detail::TaskStateBase::Status::Succeeded); }

    // The value of a completed task, for tests and synchronous checks; rethrows the task's
    // error (OperationCanceledError when cancelled) and throws std::logic_error while it runs.
    // After the task was awaited the value has been moved to the awaiter.
    decltype(auto) Result() const {
        if (!state_) {
            throw std::logic_error("reading the result of an empty task");
        }
        return state_->Peek();
    }

    // Drops the task's continuations once `owner` is destroyed (see the rules above).
    Task& BindTo(const Object& owner) & {
        Bind(owner);
        return *this;
    }
    Task&& BindTo(const Object& owner) && {
        Bind(owner);
        return std::move(*this);
    }

    // Lets the task run on without a handle (this one becomes empty); errors are logged,
    // cancellations dropped.
    void Forget() { Release(); }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_); }

  private:
    bool Is(detail::TaskStateBase::Status status) const {
        return state_ && state_->status() == status;
    }
    void Bind(const Object& owner) {
        if (state_ && state_->frame) {
            state_->frame->BindOwner(owner.lifeToken());
        }
    }
    void Release() noexcept {
        if (!state_) {
            return;
        }
        state_->detached = true;
        if (state_->completed() && !state_->awaited) {
            state_->ReportIfUnobserved();
        }
        state_.reset();
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    auto state = std::make_shared<TaskState<void>>();
    Attach(std::coroutine_handle<TaskPromise>::from_promise(*this), state);
    return Task<void>(std::move(state));
}

// Fire and forget: `Forget(LoadIcon());` is `LoadIcon().Forget();`.
template <class T>
void Forget(Task<T> task) {
    task.Forget();
}

}  // namespace engine
