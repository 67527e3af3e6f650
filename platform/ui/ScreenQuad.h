#pragma once
// A rectangle as it appears on the screen: the projective map between its local coordinates
// and the screen quad of its four projected corners. Used for rectangles that are not parallel
// to the screen (world-space canvases seen through a perspective camera).
#include <array>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class ScreenQuad {
  public:
    // `corners`: the screen points of the local rectangle's bottom-left, top-left, top-right
    // and bottom-right corners.
    ScreenQuad(const Rect& local, const std::array<Vector2, 4>& corners);

    // The local point shown at `screen`; empty when the quad is degenerate.
    std::optional<Vector2> ToLocal(Vector2 screen) const;
    bool Contains(Vector2 screen) const;

  private:
    Rect local_;
    std::array<Vector2, 4> corners_;
    std::array<double, 9> inverse_{};  // screen → unit square, row-major
    bool valid_ = false;
};

}  // namespace engine
