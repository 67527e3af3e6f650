#pragma once
#include <string>

#include "platform/math/Vector3.h"

namespace engine {

enum class TouchScriptKind { Down, Move, Up, Tap, Drag };

// When something happens: a frame number or seconds of unscaled time, both counted from the
// first frame the script plays.
struct TouchScriptTime {
    bool inFrames = true;
    double value = 0.0;
};

// Where a finger goes: a screen pixel, a world point (through the main camera) or the centre of
// a named object (a user-interface element, or any object through the camera).
struct TouchScriptPoint {
    enum class Space { Screen, World, Target };
    Space space = Space::Screen;
    Vector3 value;
    std::string target;
};

// One event of a touch script, as written in the file.
struct TouchScriptEntry {
    int index = 0;  // position in the file, for messages
    TouchScriptKind kind = TouchScriptKind::Down;
    TouchScriptTime at;
    int finger = 0;
    bool hasPoint = false;  // up may leave it out: the finger lifts where it is
    TouchScriptPoint point;
    TouchScriptPoint from;     // drag
    TouchScriptPoint to;       // drag
    TouchScriptTime duration;  // drag: frames or seconds
};

}  // namespace engine
