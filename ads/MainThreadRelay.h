#pragma once
// Hands callbacks that SDKs and the Java bridge make on their own threads to an ad component on
// the main thread, where the engine and the game state may be touched. A callback made on the
// main thread runs at once; one made on any other thread is posted to the engine's main-thread
// queue and runs in the next frame, in the order the callbacks came. The component is held by a
// weak handle that only the main thread ever reads, so a callback arriving after the component
// is gone does nothing, and no other thread touches the component at all.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"

// Runs `action` on the main thread: at once when called there, else at the next frame. Without
// an engine (its teardown is over) the action is dropped.
inline void RunOnMainThread(std::function<void()> action) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) {
        return;
    }
    if (runtime->IsMainThread()) {
        action();
        return;
    }
    runtime->mainThread().Post(std::move(action));
}

template <class T>
class MainThreadRelay {
  public:
    // Main thread: takes the component's handle.
    explicit MainThreadRelay(T& target)
        : target_(std::make_shared<const engine::Handle<T>>(&target)) {}

    // A callback for any thread that calls `method` on the component on the main thread, with
    // copies of the arguments.
    template <class... Args>
    std::function<void(Args...)> Bind(void (T::*method)(Args...)) const {
        return [target = target_, method](Args... args) {
            RunOnMainThread([target, method,
                             copied = std::make_tuple(std::decay_t<Args>(args)...)] {
                if (T* live = target->get()) {
                    std::apply([live, method](const auto&... a) { (live->*method)(a...); }, copied);
                }
            });
        };
    }

    // Runs `action` with the component on the main thread, if it still exists then.
    void Run(std::function<void(T&)> action) const {
        RunOnMainThread([target = target_, action = std::move(action)] {
            if (T* live = target->get()) {
                action(*live);
            }
        });
    }

  private:
    std::shared_ptr<const engine::Handle<T>> target_;
};
