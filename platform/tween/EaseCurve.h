#pragma once
#include <functional>

#include "platform/tween/Ease.h"

namespace engine {

// The curve a tween plays with: one of the named eases, or a custom function of normalised
// time. A custom curve should end at 1: a loop always ends on its exact end value.
class EaseCurve {
  public:
    EaseCurve(Ease ease = DefaultEase, float overshoot = DefaultOvershoot);  // NOLINT: implicit
    explicit EaseCurve(std::function<float(float)> custom);

    // Progress at normalised time t (clamped to 0..1 before it reaches the curve).
    float Evaluate(float t) const;
    bool IsLinear() const { return !custom_ && ease_ == Ease::Linear; }

  private:
    Ease ease_;
    float overshoot_;
    std::function<float(float)> custom_;
};

}  // namespace engine
