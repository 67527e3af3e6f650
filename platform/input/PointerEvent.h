#pragma once
#include "platform/math/Vector2.h"

namespace engine {

enum class PointerEventKind { Down, Move, Up, Cancel };

// One injected pointer change, applied at the next input sampling. Finger ids are 0 and up;
// the mouse buttons have the negative ids below and never create touches.
struct PointerEvent {
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    PointerEventKind kind = PointerEventKind::Down;
    Vector2 position;
    int pointerId = 0;

    bool isMouse() const { return pointerId < 0; }
    int mouseButton() const { return -pointerId - 1; }
    bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
