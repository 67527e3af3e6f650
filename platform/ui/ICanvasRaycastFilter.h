#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// A component that limits where the graphics below it take the pointer (masks).
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screen) const = 0;
};

}  // namespace engine
