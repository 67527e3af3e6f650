#pragma once
#include <cstdint>

namespace engine {

// Game time for records made on any thread (the call logs of the SDK stand-ins and the Java
// bridge). On the main thread it is the running engine's scaled time and frame; elsewhere it is
// what the main thread last read through this clock, so a callback fired on an SDK thread is
// stamped with the frame the main thread was running when it last looked. Without an engine
// both read 0.
class GameClock {
  public:
    struct Stamp {
        double time = 0.0;
        std::int64_t frame = 0;
    };

    GameClock() = delete;

    static Stamp Now();
    // Refreshes the stamp other threads read (main thread; does nothing elsewhere).
    static void Publish();
};

}  // namespace engine
