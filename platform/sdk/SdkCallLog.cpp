/*
 * Stamps each entry with time, frame and thread, stores it under the lock and then shows it to the
 * observer. Readers get copies, so they can walk them while other threads append.
 */
#include "platform/sdk/SdkCallLog.h"

#include "platform/engine/GameClock.h"
#include "platform/engine/Runtime.h"

namespace engine {

void SdkCallLog::Append(std::string text) {
    const GameClock::Stamp now = GameClock::Now();
    const Runtime* runtime = Runtime::TryCurrent();
    // With no current runtime the call counts as not on the main thread.
    SdkCall call{now.time, now.frame, std::this_thread::get_id(),
                 runtime && runtime->IsMainThread(), std::move(text)};
    // The observer is copied under the lock but called after its release, so it may use this log
    // itself without deadlocking on the mutex.
    Observer observer;
    {
        const std::lock_guard lock(mutex_);
        entries_.push_back(call);
        observer = observer_;
    }
    if (observer) {
        observer(call);
    }
}

std::vector<SdkCall> SdkCallLog::Entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> SdkCallLog::Texts() const {
    std::vector<std::string> out;
    for (const SdkCall& call : Entries()) {
        out.push_back(call.text);
    }
    return out;
}

void SdkCallLog::Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
}

void SdkCallLog::SetObserver(Observer observer) {
    const std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

}  // namespace engine
