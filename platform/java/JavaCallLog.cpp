/*
 * Stores calls in arrival order under a mutex and passes each one to an optional observer.
 */
#include "platform/java/JavaCallLog.h"

namespace engine::java {

void JavaCallLog::Append(JavaCall call) {
    Observer observer;
    {
        const std::lock_guard lock(mutex_);
        entries_.push_back(call);
        // The observer is copied and called after unlocking, so it may read or clear the log
        // itself. One that was just replaced can still receive a call already under way.
        observer = observer_;
    }
    if (observer) {
        observer(call);
    }
}

void JavaCallLog::SetObserver(Observer observer) {
    const std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::vector<JavaCall> JavaCallLog::Entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> JavaCallLog::Texts() const {
    std::vector<std::string> texts;
    // Entries() returns a copy, so the texts are built without holding the lock.
    for (const JavaCall& call : Entries()) {
        texts.push_back(call.ToString());
    }
    return texts;
}

void JavaCallLog::Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine::java
