/*
 * Start fetches the object's own rectangle and applies SizeFor to it; without a rectangle nothing
 * is resized.
 */
#include "ads/Banner.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"

namespace {

constexpr float kExtraWidth = 640.0f;
constexpr double kWidthToHeight = 6.4;
constexpr float kExtraHeight = 25.0f;

}  // namespace

void Banner::Start() {
    engine::DontDestroyOnLoad(gameObject());
    banner = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = banner.get()) {
        rect->setSizeDelta(SizeFor(engine::Screen::width()));
    }
}

engine::Vector2 Banner::SizeFor(int screenWidth) {
    // A screen width of 1080 gives 168.75, cut to 168, so the result is 1720 by 193.
    const double height = std::trunc(screenWidth / kWidthToHeight);
    return {static_cast<float>(screenWidth) + kExtraWidth,
            static_cast<float>(height) + kExtraHeight};
}
