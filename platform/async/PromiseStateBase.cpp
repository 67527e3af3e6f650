#include "platform/async/PromiseStateBase.h"

#include <algorithm>
#include <stdexcept>

namespace engine::detail {

bool PromiseStateBase::IsCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

bool PromiseStateBase::SetException(std::exception_ptr error) {
    if (!error) {
        // An empty error would leave awaiters with neither a value nor an exception.
        throw std::invalid_argument("a promise is failed with an actual exception");
    }
    return Complete([&] { error_ = std::move(error); });
}

bool PromiseStateBase::Enqueue(PromiseWaiter& waiter) {
    std::lock_guard lock(mutex_);
    if (completed_) {
        return false;
    }
    waiters_.push_back(&waiter);
    return true;
}

void PromiseStateBase::Dequeue(PromiseWaiter& waiter) {
    std::lock_guard lock(mutex_);
    std::erase(waiters_, &waiter);
}

void PromiseStateBase::Publish() {
    if (port_->closed()) {
        return;  // the runtime is gone, and its suspended tasks with it
    }
    if (port_->IsMainThread()) {
        Deliver();
        return;
    }
    port_->Post([self = shared_from_this()] { self->Deliver(); });
}

void PromiseStateBase::Deliver() {
    // One at a time, re-reading the list: a resumed task may destroy or add other awaiters.
    while (true) {
        PromiseWaiter* next = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (waiters_.empty()) {
                return;
            }
            next = waiters_.front();
            waiters_.erase(waiters_.begin());
        }
        next->Wake();
    }
}

}  // namespace engine::detail
