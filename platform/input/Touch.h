#pragma once
#include "platform/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where the finger went down
    Vector2 deltaPosition;  // since the previous frame; zero on the frame it began
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

}  // namespace engine
