/*
 * Keeps the shadow distance in a service of the current Runtime, so each runtime has its own
 * value.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
struct QualityState : RuntimeService {
    explicit QualityState(Runtime&) {}
    float shadowDistance = 150.0f;
};
}  // namespace

float QualitySettings::shadowDistance() {
    return Runtime::Current().Service<QualityState>().shadowDistance;
}

void QualitySettings::setShadowDistance(float distance) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    Runtime::Current().Service<QualityState>().shadowDistance = std::max(0.0f, distance);
}

}  // namespace engine
