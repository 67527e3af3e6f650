#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/Touch.h"

namespace engine {

// The pointer state of one sampled frame, as a recorder keeps it.
struct PointerFrame {
    std::int64_t frame = 0;  // counted from the first recorded frame
    bool mouseDown = false;
    bool mouseHeld = false;
    bool mouseUp = false;
    Vector2 mousePosition;
    std::vector<Touch> touches;

    bool operator==(const PointerFrame&) const = default;
};

}  // namespace engine
