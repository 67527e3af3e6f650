#pragma once
#include <cstdint>
#include <string>
#include <thread>

namespace engine {

// One call an SDK stand-in received (or one callback it made), as its call log keeps it.
struct SdkCall {
    double gameTime = 0.0;  // see GameClock for calls from other threads
    std::int64_t frame = 0;
    std::thread::id thread;
    bool onMainThread = false;
    std::string text;  // "LoadAd(Rewarded, unit-r)", "<- Loaded(Rewarded, unit-r)" ...

    // "t=12.50 f=750 main LoadAd(Rewarded, unit-r)" (or "worker" for another thread).
    std::string ToString() const;
};

}  // namespace engine
