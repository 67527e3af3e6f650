#pragma once
// The shared state of a Promise: its outcome, the tasks suspended on it and the way back to the
// main thread. Completion may come from any thread; awaiters are only ever resumed on the main
// thread: inline when the completing call is made there, otherwise by an action posted to the
// main-thread queue (frame phase 6).
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/async/MainThreadPort.h"
#include "platform/async/PromiseWaiter.h"

namespace engine::detail {

class PromiseStateBase : public std::enable_shared_from_this<PromiseStateBase> {
  public:
    explicit PromiseStateBase(std::shared_ptr<MainThreadPort> port) : port_(std::move(port)) {}
    PromiseStateBase(const PromiseStateBase&) = delete;
    PromiseStateBase& operator=(const PromiseStateBase&) = delete;

    bool IsCompleted() const;
    bool SetException(std::exception_ptr error);

    // Main thread: false when the promise completed meanwhile (the awaiter goes straight on).
    bool Enqueue(PromiseWaiter& waiter);
    void Dequeue(PromiseWaiter& waiter);

  protected:
    // Runs `store` under the lock unless the promise has completed already, then wakes the
    // awaiters. The first completion wins; later ones return false and change nothing.
    template <class Store>
    bool Complete(Store&& store) {
        {
            std::lock_guard lock(mutex_);
            if (completed_) {
                return false;
            }
            store();
            completed_ = true;
        }
        Publish();
        return true;
    }
    // Only after the caller has seen the promise completed.
    void RethrowIfFailed() const {
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

  private:
    void Publish();
    void Deliver();

    mutable std::mutex mutex_;
    bool completed_ = false;
    std::exception_ptr error_;
    std::vector<PromiseWaiter*> waiters_;
    const std::shared_ptr<MainThreadPort> port_;
};

}  // namespace engine::detail
