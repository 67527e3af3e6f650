/*
 * Makes a shake as a zigzag of offsets that starts and ends at zero. Prepare draws the corner
 * points, turning each direction roughly back on the one before, and At only interpolates between
 * them, so it gives zero until Prepare has run. Each Prepare goes on drawing from the same
 * generator, so preparing again makes a different shake, while a given seed repeats the whole
 * series.
 */
#include "platform/tween/ShakeWave.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

namespace {

// The unit direction restricted to the axes that shake.
Vector3 Masked(Vector3 v, Vector3 strength) {
    return Vector3{strength.x != 0.0f ? v.x : 0.0f, strength.y != 0.0f ? v.y : 0.0f,
                   strength.z != 0.0f ? v.z : 0.0f}
        .normalized();
}

int ShakingAxes(Vector3 s) {
    return (s.x != 0.0f) + (s.y != 0.0f) + (s.z != 0.0f);
}

// An axis that keeps a rotated direction among the shaking axes.
Vector3 TurnAxis(Vector3 direction, Vector3 strength, Vector3 randomPick) {
    // With two shaking axes the turn goes about the resting third one, which keeps the result in
    // their plane. With three, the cross product gives a random axis perpendicular to the
    // direction.
    if (ShakingAxes(strength) == 2) {
        return Vector3{strength.x == 0.0f ? 1.0f : 0.0f, strength.y == 0.0f ? 1.0f : 0.0f,
                       strength.z == 0.0f ? 1.0f : 0.0f};
    }
    const Vector3 axis = Vector3::Cross(direction, randomPick);
    // A pick nearly parallel to the direction leaves a cross product too short to serve as an
    // axis.
    return axis.sqrMagnitude() > 1e-8f ? axis : Vector3::Cross(direction, Vector3::up());
}

// At least out and back; at most a few thousand, whatever the duration.
int JoltCount(int vibrato, float duration) {
    // A vibrato of 10 over 0.5 seconds gives 5 jolts; over 0.1 seconds it gives 1, raised to 2.
    // The cap applies before rounding, so the conversion to int cannot overflow.
    const float jolts = static_cast<float>(std::max(0, vibrato)) * duration;
    return jolts > 2.0f ? static_cast<int>(std::lround(std::min(jolts, 4096.0f))) : 2;
}

}  // namespace

ShakeWave::ShakeWave(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
                     std::uint32_t seed)
    : strength_(strength),
      jolts_(JoltCount(vibrato, duration)),
      randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      random_(seed) {}

float ShakeWave::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

Vector3 ShakeWave::FirstDirection() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const Vector3 d = Masked({Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)}, strength_);
        if (d.sqrMagnitude() > 0.0f) {
            return d;
        }
    }
    return Masked(Vector3::one(), strength_);
}

Vector3 ShakeWave::NextDirection(Vector3 previous) {
    const Vector3 back = -previous;
    // On a single axis the only way to alternate is straight back.
    if (ShakingAxes(strength_) < 2 || randomness_ <= 0.0f) {
        return back;
    }
    const Vector3 pick{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    const Vector3 axis = TurnAxis(back, strength_, pick);
    const Vector3 turned = Quaternion::AngleAxis(Uniform(-randomness_, randomness_), axis) * back;
    const Vector3 masked = Masked(turned, strength_);
    return masked.sqrMagnitude() > 0.0f ? masked : back;
}

void ShakeWave::Prepare() {
    points_.assign(static_cast<std::size_t>(jolts_) + 1, Vector3::zero());
    if (ShakingAxes(strength_) == 0) {
        return;
    }
    Vector3 direction = FirstDirection();
    // Points 0 and jolts_ keep their zeros. With 5 jolts the fade runs 0.8, 0.6, 0.4, 0.2.
    for (int i = 1; i < jolts_; ++i) {
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / jolts_ : 1.0f;
        points_[i] = Vector3::Scale(direction, strength_) * fade;
        direction = NextDirection(direction);
    }
}

Vector3 ShakeWave::At(float progress) const {
    if (progress <= 0.0f || progress >= 1.0f || points_.empty()) {
        return Vector3::zero();
    }
    const float x = progress * static_cast<float>(jolts_);
    // Progress just under 1 can round x up to jolts_, and the cap keeps i + 1 inside points_. With
    // 5 jolts, progress 0.5 gives x = 2.5, halfway between points 2 and 3.
    const int i = std::min(static_cast<int>(x), jolts_ - 1);
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], x - static_cast<float>(i));
}

}  // namespace engine
