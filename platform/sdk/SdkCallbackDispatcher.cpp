/*
 * Routes callbacks to the calling thread, the worker, the main thread or a held list, depending on
 * the delivery set at that moment. Timed callbacks wait in a list that a per-frame hook counts
 * down; once due, they go through the same routing. The mutex guards the lists, the delivery and
 * the generation, and is not held while a callback runs, so callbacks may deliver more.
 */
#include "platform/sdk/SdkCallbackDispatcher.h"

#include "platform/engine/GameClock.h"
#include "platform/engine/Runtime.h"

namespace engine {

std::string_view ToText(SdkDelivery delivery) {
    switch (delivery) {
        case SdkDelivery::MainThread:
            return "MainThread";
        case SdkDelivery::Inline:
            return "Inline";
        case SdkDelivery::Worker:
            return "Worker";
        case SdkDelivery::Deferred:
            return "Deferred";
    }
    return "?";
}

// The worker is the last member, so it is destroyed first: its queued jobs finish while the mutex
// and lists still exist.
SdkCallbackDispatcher::SdkCallbackDispatcher(std::string threadName, SdkDelivery delivery)
    : delivery_(delivery), worker_(std::move(threadName)) {}

void SdkCallbackDispatcher::SetDelivery(SdkDelivery delivery) {
    const std::lock_guard lock(mutex_);
    delivery_ = delivery;
}

SdkDelivery SdkCallbackDispatcher::delivery() const {
    const std::lock_guard lock(mutex_);
    return delivery_;
}

void SdkCallbackDispatcher::Deliver(Callback callback) {
    // delivery() releases the lock before the switch, which lets the Deferred case take it again.
    switch (delivery()) {
        case SdkDelivery::Inline:
            callback();
            return;
        case SdkDelivery::Worker:
            worker_.Post(std::move(callback));
            return;
        case SdkDelivery::Deferred: {
            const std::lock_guard lock(mutex_);
            deferred_.push_back(std::move(callback));
            return;
        }
        case SdkDelivery::MainThread:
            break;
    }
    Runtime* runtime = Runtime::TryCurrent();
    // Without a runtime there is no main-thread queue to post to, so the callback runs right here.
    if (!runtime || runtime->IsMainThread()) {
        callback();
        return;
    }
    runtime->mainThread().Post(std::move(callback));
}

void SdkCallbackDispatcher::DeliverAfterFrames(int frames, Callback callback) {
    const std::lock_guard lock(mutex_);
    timed_.push_back(Timed{frames < 0 ? 0 : frames, std::move(callback)});
}

void SdkCallbackDispatcher::AttachTo(Runtime& runtime) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(mutex_);
        generation = ++generation_;
    }
    // The hook keeps a raw this, so the dispatcher must outlive the runtime's use of it. The
    // captured generation tells this attachment from later ones.
    runtime.AddHook(Phase::Async, [this, generation] { Tick(generation); });
}

void SdkCallbackDispatcher::Tick(std::uint64_t generation) {
    GameClock::Publish();
    std::vector<Callback> due;
    {
        const std::lock_guard lock(mutex_);
        // A later attach or a reset has bumped the counter; a stale hook must not count frames, or
        // entries would run down twice per frame.
        if (generation != generation_) {
            return;
        }
        std::vector<Timed> waiting;
        for (Timed& entry : timed_) {
            // Decrementing before the test makes 0 and 1 both due on the next tick, while 2 drops
            // to 1, waits, and is due on the one after.
            if (--entry.framesLeft <= 0) {
                due.push_back(std::move(entry.callback));
            } else {
                waiting.push_back(std::move(entry));
            }
        }
        timed_.swap(waiting);
    }
    // Delivered outside the lock because Deliver locks the same mutex.
    for (Callback& callback : due) {
        Deliver(std::move(callback));
    }
}

std::size_t SdkCallbackDispatcher::Pump() {
    std::size_t ran = 0;
    while (true) {
        std::vector<Callback> batch;
        {
            const std::lock_guard lock(mutex_);
            // Taking the whole list lets callbacks hold new ones while the batch runs; the loop
            // then picks those up until a pass finds none.
            batch.swap(deferred_);
        }
        if (batch.empty()) {
            return ran;
        }
        for (Callback& callback : batch) {
            callback();
            ++ran;
        }
    }
}

std::size_t SdkCallbackDispatcher::deferredCount() const {
    const std::lock_guard lock(mutex_);
    return deferred_.size();
}

void SdkCallbackDispatcher::WaitIdle() {
    worker_.WaitIdle();
}

void SdkCallbackDispatcher::Reset(SdkDelivery delivery) {
    // Waits before locking, since a running job may need the mutex to deliver. Whatever such jobs
    // hold back is then cleared below.
    worker_.WaitIdle();
    const std::lock_guard lock(mutex_);
    deferred_.clear();
    timed_.clear();
    delivery_ = delivery;
    ++generation_;
}

}  // namespace engine
