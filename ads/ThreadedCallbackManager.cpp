/*
 * Hands callbacks to the main thread through two static vectors. AddCallback fills one under the
 * lock; Update swaps it with the other, already emptied, and runs that batch through RunOne.
 * Because the queue is static, callbacks added before a component exists wait for the first one.
 */
#include "ads/ThreadedCallbackManager.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SafeCall.h"
#include "platform/engine/World.h"

void ThreadedCallbackManager::AddCallback(Callback callback) {
    std::lock_guard lock(lockObject);
    callbackQueue.push_back(std::move(callback));
}

std::size_t ThreadedCallbackManager::pendingCount() {
    std::lock_guard lock(lockObject);
    return callbackQueue.size();
}

void ThreadedCallbackManager::ResetForTests() {
    std::lock_guard lock(lockObject);
    callbackQueue.clear();
    executedCallbacks.clear();
}

void ThreadedCallbackManager::Awake() {
    if (!instance_) {
        instance_ = this;
        engine::DontDestroyOnLoad(gameObject());
        return;
    }
    // The first queue keeps running; a later scene's copy removes itself.
    engine::Destroy(gameObject());
}

void ThreadedCallbackManager::Update() {
    // A duplicate rejected by Awake must not drain the shared queue if it is updated before its
    // destruction takes effect.
    if (instance_.get() != this) {
        return;
    }
    {
        std::lock_guard lock(lockObject);
        executedCallbacks.swap(callbackQueue);
    }
    // The lock must be released by now: std::mutex is not recursive, so a callback calling
    // AddCallback would otherwise lock it twice.
    for (std::size_t i = 0; i < executedCallbacks.size(); ++i) {
        RunOne(executedCallbacks[i]);
    }
    executedCallbacks.clear();
}

void ThreadedCallbackManager::RunOne(const Callback& callback) {
    if (!callback) {
        engine::Debug::LogWarning("ThreadedCallbackManager: skipped an empty callback");
        return;
    }
    // A callback whose owner was destroyed before its turn does nothing when called.
    engine::SafeCall("ThreadedCallbackManager callback", callback);
}
