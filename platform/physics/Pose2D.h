#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// Where a transform stands in the 2D world: its x and y, and its turn about z in radians.
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;
    bool operator==(const Pose2D&) const = default;
};

}  // namespace engine
