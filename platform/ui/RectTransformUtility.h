#pragma once
// Screen points and user-interface rectangles. Screen points are pixels with the origin at the
// bottom left; the canvas of the rectangle decides the mapping (screen-space canvases map
// exactly; world-space canvases need the render layer's projection and fail without it).
#include <optional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
  public:
    // The point of `rect`'s local plane under `screen`; false when the rectangle is on no
    // canvas or its canvas cannot be projected.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // The screen pixel of a world point on `rect`'s canvas.
    static std::optional<Vector2> WorldToScreenPoint(const RectTransform& rect, Vector3 world);
    // The screen pixel of the rectangle's centre.
    static std::optional<Vector2> ScreenCenter(const RectTransform& rect);
};

}  // namespace engine
