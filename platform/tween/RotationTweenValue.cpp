/*
 * Turns a rotation from a captured start to an end given as Euler angles or as a quaternion. A
 * capture stores both forms of each end, because At interpolates the angles in FastBeyond360 mode
 * and the quaternions otherwise. Whole cycles are added to the progress, so incremental loops keep
 * turning.
 */
#include "platform/tween/RotationTweenValue.h"

#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// Slerp that also extrapolates, so overshooting eases (Back, Elastic) swing past the end.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, double t) {
    double cosTheta = Quaternion::Dot(a, b);
    // q and -q are the same orientation; flipping one makes the blend take the shorter arc.
    if (cosTheta < 0.0) {
        b = Negated(b);
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sin(theta) is close to zero and the divisions below lose
    // precision, so a normalised straight blend is used.
    if (cosTheta > 0.9995) {
        const auto f = static_cast<float>(t);
        return Quaternion{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f,
                          a.w + (b.w - a.w) * f}
            .normalized();
    }
    const double theta = std::acos(cosTheta);
    const auto sa = static_cast<float>(std::sin((1.0 - t) * theta) / std::sin(theta));
    const auto sb = static_cast<float>(std::sin(t * theta) / std::sin(theta));
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb,
                      a.w * sa + b.w * sb}
        .normalized();
}

// The rotation `delta` applied `times` times, through its axis and angle.
Quaternion Repeated(Quaternion delta, int times) {
    if (times == 0) {
        return Quaternion::identity();
    }
    // A negative w means an angle above 180 degrees; the flip picks the shorter turn, matching
    // SlerpUnclamped.
    if (delta.w < 0.0f) {
        delta = Negated(delta);
    }
    const float halfSin = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Without a turn there is no axis to divide out.
    if (halfSin < 1e-7f) {
        return Quaternion::identity();
    }
    // A quaternion stores the half angle: for a quarter turn halfSin and w are both about 0.707,
    // atan2 gives 45 degrees and the angle is 90. Three times makes 270.
    const float angle = 2.0f * std::atan2(halfSin, delta.w) * Mathf::Rad2Deg;
    return Quaternion::AngleAxis(angle * static_cast<float>(times),
                                 Vector3{delta.x, delta.y, delta.z} / halfSin);
}

}  // namespace

RotationTweenValue::RotationTweenValue(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                       Vector3 endEuler, RotateMode mode)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      mode_(mode),
      paramIsEuler_(true),
      paramEuler_(endEuler) {}

RotationTweenValue::RotationTweenValue(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                       Quaternion end)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      mode_(RotateMode::Fast),
      paramIsEuler_(false),
      paramRotation_(end) {}

// Works out the end that was not read from the getter: Capture passes the start as `other`,
// CaptureFrom passes the end. Relative Euler angles are added, a relative quaternion is multiplied
// on the right.
Quaternion RotationTweenValue::Resolve(Quaternion other, Vector3 otherEuler, bool relative) const {
    if (!paramIsEuler_) {
        return relative ? other * paramRotation_ : paramRotation_;
    }
    return Quaternion::Euler(relative ? otherEuler + paramEuler_ : paramEuler_);
}

void RotationTweenValue::Capture(bool relative) {
    start_ = getter_();
    startEuler_ = start_.eulerAngles();
    end_ = Resolve(start_, startEuler_, relative);
    // Keeps the angles as given instead of reading them back from end_, where a full turn of 360
    // would be lost.
    endEuler_ =
        paramIsEuler_ ? (relative ? startEuler_ + paramEuler_ : paramEuler_) : end_.eulerAngles();
}

bool RotationTweenValue::CaptureFrom(bool relative) {
    end_ = getter_();
    endEuler_ = end_.eulerAngles();
    start_ = Resolve(end_, endEuler_, relative);
    startEuler_ =
        paramIsEuler_ ? (relative ? endEuler_ + paramEuler_ : paramEuler_) : start_.eulerAngles();
    // Shows the start at once, since the target still holds the end value.
    setter_(start_);
    return true;
}

Quaternion RotationTweenValue::At(double progress) const {
    // From 0 to 360 degrees, progress 0.5 gives 180, where a quaternion blend would see two equal
    // ends.
    if (mode_ == RotateMode::FastBeyond360) {
        return Quaternion::Euler(startEuler_ +
                                 (endEuler_ - startEuler_) * static_cast<float>(progress));
    }
    // Splits progress into whole turns of delta and a fraction to blend. 2.25 applies delta twice
    // to the blend at 0.25; an undershoot of -0.1 floors to -1, so delta is undone once from the
    // blend at 0.9. A plain cast would round towards zero instead.
    const int cycle = static_cast<int>(std::floor(progress));
    const Quaternion delta = end_ * Quaternion::Inverse(start_);
    return Repeated(delta, cycle) * SlerpUnclamped(start_, end_, progress - cycle);
}

void RotationTweenValue::Apply(float progress, int cycle) {
    setter_(At(cycle + static_cast<double>(progress)));
}

void RotationTweenValue::ApplyStart(int cycle) {
    setter_(cycle == 0 ? start_ : At(cycle));
}

// The first cycle writes the captured end directly, free of the rounding in At.
void RotationTweenValue::ApplyEnd(int cycle) {
    setter_(cycle == 0 ? end_ : At(cycle + 1.0));
}

}  // namespace engine
