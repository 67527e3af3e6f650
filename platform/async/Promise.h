#pragma once
// Promise<T>: the bridge from callback APIs to tasks (a task completion source).
//
//   engine::Task<Response> Send(Request request) {
//       engine::Promise<Response> done;
//       client.Send(request, [done](Response r) { done.SetResult(std::move(r)); });
//       co_return co_await done;
//   }
//
// - Copies share one state, so a copy can be captured by the callback.
// - SetResult, SetException and SetCanceled may be called from any thread; the first one wins
//   and the later ones return false and change nothing.
// - Awaiters always resume on the main thread. Completed on the main thread, the promise
//   resumes its awaiters inline, before the completing call returns (in the order they began
//   to wait). Completed on another thread, it posts their resumption to the main-thread queue,
//   so they resume in the next frame's phase 6, after everything that thread posted earlier.
// - Any number of tasks may await one promise; each gets a copy of the value. Awaiting a
//   completed promise goes straight on.
// - SetCanceled makes the awaiters throw OperationCanceledError.
// - A promise that is never completed leaves its awaiters suspended until the runtime ends.
// Made on the main thread of a running engine (std::logic_error otherwise).
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/OperationCanceledError.h"
#include "platform/async/PromiseAwaiter.h"
#include "platform/async/PromiseState.h"
#include "platform/async/TaskScheduler.h"

namespace engine {

template <class T = void>
class Promise {
  public:
    Promise()
        : state_(std::make_shared<detail::PromiseState<T>>(
              TaskScheduler::ForCurrentRuntime().port())) {}
    // Copies only (no moves): a callback's copy must never be left without a state.
    Promise(const Promise&) = default;
    Promise& operator=(const Promise&) = default;

    template <class U = T>
    requires(!std::is_void_v<U> &&
             std::constructible_from<T, U&&>) bool SetResult(U&& value) const {
        return state_->SetResult(std::forward<U>(value));
    }
    bool SetResult() const requires std::is_void_v<T> { return state_->SetResult(); }
    bool SetException(std::exception_ptr error) const {
        return state_->SetException(std::move(error));
    }
    template <class E>
    requires std::derived_from<std::decay_t<E>, std::exception>
    bool SetException(E&& error) const {
        return SetException(std::make_exception_ptr(std::forward<E>(error)));
    }
    bool SetCanceled() const { return SetException(OperationCanceledError()); }

    bool IsCompleted() const { return state_->IsCompleted(); }

    detail::PromiseAwaiter<T> operator co_await() const {
        return detail::PromiseAwaiter<T>(state_);
    }

  private:
    std::shared_ptr<detail::PromiseState<T>> state_;
};

}  // namespace engine
