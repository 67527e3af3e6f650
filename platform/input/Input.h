#pragma once
// The game's view of this frame's input (see InputService for sampling and injection).
// Mouse button 0 doubles as the primary finger: it is held while any finger touches the
// screen, and the mouse position follows the earliest finger that is still down.
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace engine {

class Input {
  public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left; z is always 0.
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static std::string inputString();
};

}  // namespace engine
