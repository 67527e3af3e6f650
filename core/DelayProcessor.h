#pragma once
#include <functional>

#include "platform/engine/Component.h"

// One-shot delayed actions that need no scene object of their own: they run on a shared
// "_DelayProcessor" root of the active scene, so a scene change drops them.
class DelayProcessor : public engine::Component {
  public:
    // Runs `action` (if set) after `time` seconds of game time.
    static void DelayProcess(float time, std::function<void()> action);

  private:
    engine::Routine Wait(float time, std::function<void()> action);
};
