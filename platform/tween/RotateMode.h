#pragma once

namespace engine {

// How a rotation tween travels to its end angles.
enum class RotateMode {
    Fast,           // the shortest way between the two orientations (never more than 180 degrees)
    FastBeyond360,  // the Euler angles change linearly, so 360 is a full turn, not a standstill
};

}  // namespace engine
