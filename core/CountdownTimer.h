#pragma once
// One-shot timers for panels, the park and the feedback sounds, on scaled game time. A single
// service on its own "CountdownTimer" object that survives scene loads, so a timer started in
// one scene fires in the next. At most MaxCapacity timers are recorded at a time. Callbacks
// bound to an object (Delegate::Bind / Delegate::Owned) are skipped once that object is gone.
// Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

class CountdownTimer : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CountdownTimer";
    static constexpr int MaxCapacity = 10;
    using Action = engine::Delegate<void()>;

    // The service, created on first use; none while the engine shuts down.
    static CountdownTimer* Instance();

    // False, with a warning, when MaxCapacity timers are already recorded.
    bool StartTimer(float duration, Action onComplete);
    // Cancels every recorded timer whose callback equals `onComplete`.
    void CancelTimer(const Action& onComplete);
    // Cancels every recorded timer, of every caller.
    void CancelAllTimers();

    int recordedTimers() const { return static_cast<int>(timers_.size()); }

  private:
    struct Timer {
        std::uint64_t id;
        float Duration;
        Action OnComplete;
        engine::Coroutine wait;
    };
    engine::Routine Wait(std::uint64_t id, float duration, Action onComplete);

    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
};
