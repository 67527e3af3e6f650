#pragma once
#include <cstdint>

#include "platform/engine/Runtime.h"

namespace engine {

// The running engine's clocks. Inside FixedUpdate and physics callbacks deltaTime is the fixed
// step; time scale 0 freezes game time, fixed steps and everything that runs on them.
class Time {
  public:
    static float deltaTime() {
        const TimeState& t = State();
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    static float time() { return static_cast<float>(State().time); }
    static double timeAsDouble() { return State().time; }
    static float realtimeSinceStartup() { return static_cast<float>(State().realTime); }
    static double realtimeSinceStartupAsDouble() { return State().realTime; }
    static float fixedDeltaTime() { return State().fixedDeltaTime; }
    static void setFixedDeltaTime(float dt) { State().fixedDeltaTime = dt; }
    static float fixedTime() { return static_cast<float>(State().fixedTime); }
    static float timeScale() { return State().timeScale; }
    static void setTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
    static std::int64_t frameCount() { return State().frameCount; }

  private:
    static TimeState& State() { return Runtime::Current().time(); }
};

}  // namespace engine
