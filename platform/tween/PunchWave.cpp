/*
 * Shapes a punch as a sine wave that fades linearly to zero.
 */
#include "platform/tween/PunchWave.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

PunchWave::PunchWave(Vector3 punch, int vibrato, float elasticity)
    : punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(Mathf::Clamp01(elasticity)) {}

Vector3 PunchWave::At(float progress) const {
    if (progress <= 0.0f || progress >= 1.0f) {
        return Vector3::zero();
    }
    // With vibrato 4, progress 0.125 is the first peak: sin(pi / 2) = 1, scaled by 0.875. Only
    // negative swings are reduced by the elasticity.
    float swing = std::sin(Mathf::PI * static_cast<float>(vibrato_) * progress);
    if (swing < 0.0f) {
        swing *= elasticity_;
    }
    return punch_ * (swing * (1.0f - progress));
}

}  // namespace engine
