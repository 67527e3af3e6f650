/*
 * Suspends a task until a promise completes, keeping the awaiter itself, by address, in the shared
 * state's waiting list, then copies out the value or rethrows the error.
 */
#pragma once
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/PromiseState.h"
#include "platform/async/PromiseWaiter.h"
#include "platform/async/TaskFrame.h"

namespace engine::detail {

template <class T>
class PromiseAwaiter : public PromiseWaiter {
  public:
    explicit PromiseAwaiter(std::shared_ptr<PromiseState<T>> state) : state_(std::move(state)) {}
    PromiseAwaiter(const PromiseAwaiter&) = delete;
    PromiseAwaiter& operator=(const PromiseAwaiter&) = delete;
    ~PromiseAwaiter() {
        // Wake clears frame_ before resuming, so only an awaiter that was never woken has to leave
        // the list here.
        if (frame_) {
            state_->Dequeue(*this);  // destroyed while suspended (the runtime is going)
        }
    }

    bool await_ready() const { return state_->IsCompleted(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
        static_assert(std::is_base_of_v<TaskFrame, P>,
                      "promises are awaited inside Task coroutines");
        frame_ = &awaiting.promise();
        if (!state_->Enqueue(*this)) {
            // Completed since await_ready: nobody will wake this awaiter, so the task runs on at
            // once and the destructor has nothing to dequeue.
            frame_ = nullptr;
            return false;
        }
        return true;
    }
    T await_resume() const { return state_->Get(); }

  private:
    std::shared_ptr<PromiseState<T>> state_;
};

}  // namespace engine::detail
