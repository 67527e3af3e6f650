/*
 * Keeps a one-way flag and a callback list under one mutex. Cancel sets the flag, then drains the
 * list through TakeNext one entry at a time, with the lock released while a callback runs.
 * Register queues before cancellation and runs the callback itself afterwards; Unregister erases a
 * queued entry or waits for a running one.
 */
#include "platform/async/CancellationState.h"

#include <exception>

#include "platform/engine/SafeCall.h"

namespace engine::detail {

bool CancellationState::IsDisposed() const {
    std::lock_guard lock(mutex_);
    return disposed_;
}

void CancellationState::Cancel() {
    {
        std::lock_guard lock(mutex_);
        if (disposed_ || cancelled_.load(std::memory_order_relaxed)) {
            return;
        }
        cancelled_.store(true, std::memory_order_release);
    }
    Entry next;
    while (TakeNext(next)) {
        // One failing callback must not keep the others from hearing about the cancellation.
        SafeCall("cancellation callback", next.second);
        // Destroys the callback and its captures before TakeNext clears `runningId_`, so a thread
        // waiting in Unregister returns only after they are gone.
        next = {};
    }
}

bool CancellationState::TakeNext(Entry& next) {
    std::lock_guard lock(mutex_);
    if (runningId_ != 0) {
        runningId_ = 0;
        callbackDone_.notify_all();
    }
    if (callbacks_.empty()) {
        return false;
    }
    next = std::move(callbacks_.front());
    callbacks_.erase(callbacks_.begin());
    runningId_ = next.first;
    runningOn_ = std::this_thread::get_id();
    return true;
}

void CancellationState::Dispose() {
    // Declared outside the locked block so the callbacks are destroyed after unlocking; a
    // capture's destructor may call back into this state, and the mutex is not recursive.
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        disposed_ = true;
        dropped.swap(callbacks_);
    }
}

std::uint64_t CancellationState::Register(std::function<void()> callback) {
    if (!callback) {
        return 0;
    }
    {
        std::lock_guard lock(mutex_);
        if (disposed_) {
            return 0;
        }
        if (!cancelled_.load(std::memory_order_relaxed)) {
            const std::uint64_t id = nextId_++;
            callbacks_.emplace_back(id, std::move(callback));
            return id;
        }
    }
    callback();
    return 0;
}

void CancellationState::Unregister(std::uint64_t id) {
    if (id == 0) {
        return;
    }
    std::function<void()> dropped;
    std::unique_lock lock(mutex_);
    for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
        if (it->first == id) {
            dropped = std::move(it->second);
            callbacks_.erase(it);
            lock.unlock();
            return;
        }
    }
    // Running on another thread right now: wait, so that whatever the callback touches may be
    // freed once we return.
    if (runningOn_ != std::this_thread::get_id()) {
        // Ids are not reused, so the wait ends even if the next callback has already started, and
        // at once if this one ran earlier.
        callbackDone_.wait(lock, [&] { return runningId_ != id; });
    }
}

}  // namespace engine::detail
