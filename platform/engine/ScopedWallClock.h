#pragma once
#include <memory>

#include "platform/engine/WallClock.h"

namespace engine {

// Installs a clock for the lifetime of the object and then puts the previous one back.
class ScopedWallClock {
  public:
    explicit ScopedWallClock(std::shared_ptr<WallClock> clock)
        : previous_(WallClock::Install(std::move(clock))) {}
    ~ScopedWallClock() { WallClock::Install(previous_); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

  private:
    std::shared_ptr<WallClock> previous_;
};

}  // namespace engine
