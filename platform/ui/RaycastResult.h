#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Graphic;

// One graphic under a screen point; results are ordered topmost first.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    int sortingOrder = 0;  // of the canvas that sorts the graphic
    int depth = 0;         // drawing order within its root canvas, higher on top
    Vector2 screenPosition;
    Vector3 worldPosition;  // the point on the graphic's plane

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
