#pragma once
#include <optional>

#include "platform/math/Vector2.h"

namespace engine {
class Canvas;
}

// The standard screen canvas of the game and the mapping from screen points to positions on it.
class Toolkit {
  public:
    // A new "StandardCanvas": screen-space overlay, scaled from 750 × 1334, with a raycaster.
    static engine::Canvas* CreateSimpleStandardCanvas();
    // Size of the first canvas found in the loaded scenes, read once it is laid out.
    static engine::Vector2 CanvasSize();
    // The point relative to the canvas centre, in canvas units (default: CanvasSize()).
    static engine::Vector2 ScreenToAnchorPos(engine::Vector2 screenPos,
                                             std::optional<engine::Vector2> canvasSize = {});
    static void ResetForTests() { cachedCanvasSize_ = {}; }

  private:
    static inline engine::Vector2 cachedCanvasSize_{};
};
