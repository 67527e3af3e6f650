/*
 * Plays a custom function when one is held, otherwise the named ease with its overshoot.
 */
#include "platform/tween/EaseCurve.h"

#include <utility>

namespace engine {

EaseCurve::EaseCurve(Ease ease, float overshoot) : ease_(ease), overshoot_(overshoot) {}

EaseCurve::EaseCurve(std::function<float(float)> custom)
    : ease_(Ease::Linear), overshoot_(DefaultOvershoot), custom_(std::move(custom)) {}

float EaseCurve::Evaluate(float t) const {
    if (!custom_) {
        return EvaluateEase(ease_, t, overshoot_);
    }
    // Only the input is clamped; the function's result goes on unchanged.
    return custom_(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

}  // namespace engine
