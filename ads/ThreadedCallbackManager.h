#pragma once
// Carries rewarded-ad grants from the ad networks' threads to the main thread. The networks
// append the stored reward callback from whatever thread they call back on; the one queue
// component runs the queued callbacks once per frame, on the main thread, so the game's reward
// code never touches game state from another thread.
//
// Each frame's batch is swapped out under the lock and run outside it, so a callback may queue
// another one (it runs next frame). Every entry runs on its own: an empty entry or one whose
// owner object is gone is skipped, one that throws is logged and the rest still run, and the
// batch is always cleared, so no callback ever runs twice.
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Handle.h"

class ThreadedCallbackManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ThreadedCallbackManager";
    using Callback = engine::Delegate<void()>;

    ThreadedCallbackManager() = default;
    ThreadedCallbackManager(const ThreadedCallbackManager&) = default;

    // Any thread. Appends the callback; it runs in the first frame in which the queue
    // component runs after this call.
    static void AddCallback(Callback callback);

    // The component that runs the queue, none until one is created.
    static ThreadedCallbackManager* instance() { return instance_.get(); }
    // Callbacks waiting for the next run (tests and diagnostics).
    static std::size_t pendingCount();
    // Forgets the queue (tests: nothing queued in one test runs in the next).
    static void ResetForTests();

    void Awake() override;
    void Update() override;

  private:
    static void RunOne(const Callback& callback);

    static inline engine::Handle<ThreadedCallbackManager> instance_;
    static inline std::mutex lockObject;
    static inline std::vector<Callback> callbackQueue;
    // The batch being run; main thread only. Swapped with the queue so that both vectors keep
    // their capacity and a quiet frame allocates nothing.
    static inline std::vector<Callback> executedCallbacks;
};
