#pragma once

namespace engine {

// Easing curves by their conventional names (Robert Penner's equations). Each maps normalised
// time 0..1 to progress; every curve starts at 0 and ends at 1, Back and Elastic overshoot on
// the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve of every tween that is not given one. Sequences play their timeline linearly.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// How far the Back curves pull back before moving on (about 10 % of the change).
inline constexpr float DefaultOvershoot = 1.70158f;

// Progress of `ease` at normalised time `t` (clamped to 0..1).
float EvaluateEase(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace engine
