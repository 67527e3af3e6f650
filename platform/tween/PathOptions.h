#pragma once
#include <functional>

#include "platform/math/Quaternion.h"

namespace engine {

enum class PathType {
    Linear,      // straight lines between the points
    CatmullRom,  // a smooth curve through every point
};

// How a path tween shapes and follows its curve.
struct PathOptions {
    PathType type = PathType::CatmullRom;
    // Samples per segment used to measure the curve, so that a linear ease moves at even speed.
    int resolution = 10;
    // When set, receives each step the rotation facing along the path, `lookAhead` ahead
    // (as a share 0..1 of the path).
    std::function<void(Quaternion)> orientation;
    float lookAhead = 0.01f;
};

}  // namespace engine
