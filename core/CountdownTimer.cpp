/*
 * Keeps a record for each pending timer next to the coroutine that waits for it. StartTimer adds
 * the record and starts Wait, which runs the callback and then erases the record by id; cancelling
 * removes records first and stops their coroutines afterwards.
 */
#include "core/CountdownTimer.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"

namespace {
engine::Handle<CountdownTimer> instance;
}

CountdownTimer* CountdownTimer::Instance() {
    if (CountdownTimer* live = instance.get()) {
        return live;
    }
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    // Creating the object during shutdown would add to a world that is being torn down, so callers
    // have to handle null.
    if (!runtime || runtime->tearingDown()) {
        return nullptr;
    }
    engine::GameObject* holder = engine::GameObject::Create("CountdownTimer");
    engine::DontDestroyOnLoad(*holder);
    instance = holder->AddComponent<CountdownTimer>();
    return instance.get();
}

bool CountdownTimer::StartTimer(float duration, Action onComplete) {
    if (static_cast<int>(timers_.size()) >= MaxCapacity) {
        engine::Debug::LogWarning("Max capacity reached. Cannot start new timer.");
        return false;
    }
    const std::uint64_t id = nextId_++;
    // Recorded before the wait starts, so the record exists when the routine looks for it.
    timers_.push_back(Timer{id, duration, onComplete, {}});
    const engine::Coroutine wait = StartCoroutine(Wait(id, duration, std::move(onComplete)));
    // Searched again by id, because the record may have moved or gone by the time StartCoroutine
    // returns.
    const auto it =
        std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it != timers_.end()) {
        it->wait = wait;
    }
    return true;
}

engine::Routine CountdownTimer::Wait(std::uint64_t id, float duration, Action onComplete) {
    co_await engine::WaitForSeconds(duration);
    if (onComplete) {
        // The record is still present here, so a finishing timer counts toward the capacity during
        // its own callback: with 10 recorded, a StartTimer from it returns false.
        onComplete();
    }
    // Only this timer's record goes: other timers with an equal callback keep theirs, so they
    // stay cancellable and keep counting toward the capacity.
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void CountdownTimer::CancelTimer(const Action& onComplete) {
    std::vector<engine::Coroutine> stop;
    std::erase_if(timers_, [&](const Timer& t) {
        if (t.OnComplete == onComplete) {
            stop.push_back(t.wait);
            return true;
        }
        return false;
    });
    for (const engine::Coroutine c : stop) {
        StopCoroutine(c);
    }
}

void CountdownTimer::CancelAllTimers() {
    const std::vector<Timer> all = std::move(timers_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    timers_.clear();
    for (const Timer& t : all) {
        StopCoroutine(t.wait);
    }
}
