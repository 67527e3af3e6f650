#pragma once
// What the user interface needs from the render layer, which is built separately: camera
// projections and picture sizes. Each hook may stay empty; the interface then falls back as
// documented on the hook.
#include <functional>
#include <optional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Component;
class Sprite;
class Texture2D;

struct SpriteMetrics {
    Vector2 pixelSize;  // the sprite's rectangle in its texture, pixels
    float pixelsPerUnit = 100.0f;
};

struct UIRenderBridge {
    // Screen pixel (origin bottom-left) of a world point seen through `camera` (a camera
    // component; null means the main camera). Empty: world-space canvases take no pointer
    // input and report no screen positions.
    std::function<Vector2(const Component* camera, Vector3 world)> worldToScreen;
    // World size of one screen pixel on the plane `distance` in front of `camera`. Empty: a
    // screen-space-camera canvas is placed like an overlay canvas (pixels as world units).
    std::function<float(const Component& camera, float distance)> worldUnitsPerPixel;
    // Empty: SetNativeSize leaves images as they are.
    std::function<std::optional<SpriteMetrics>(const Sprite&)> spriteMetrics;
    std::function<std::optional<Vector2>(const Texture2D&)> texturePixelSize;
};

}  // namespace engine
