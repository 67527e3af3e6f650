/*
 * Computes easing curves in double precision. EvaluateEase clamps the time to 0..1 and Evaluate
 * picks the formula, so the helpers can rely on that range. Out curves are mostly the In curve
 * turned round, and the InOut curves squeeze one into each half so that the halves meet at 0.5.
 * Only the Back family uses the overshoot argument.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double Pi = std::numbers::pi;

// Multiplies n times starting from 1, so n = 0 gives 1.
double Power(double t, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

// Polynomial family t^n, its mirror and its two-sided blend.
double PolyIn(double t, int n) {
    return Power(t, n);
}
// The In curve run backwards and flipped: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
double PolyOut(double t, int n) {
    return 1.0 - Power(1.0 - t, n);
}
// The factor 2^(n-1) makes the first half reach exactly 0.5 at t = 0.5. For n = 2, t = 0.25 gives
// 2 * 0.0625 = 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double PolyInOut(double t, int n) {
    return t < 0.5 ? Power(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

double SineIn(double t) {
    return 1.0 - std::cos(t * Pi / 2.0);
}
double SineOut(double t) {
    return std::sin(t * Pi / 2.0);
}
double SineInOut(double t) {
    return -(std::cos(Pi * t) - 1.0) / 2.0;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so that end is returned as an exact 0.
// ExpoOut does the same for its 1 at t = 1.
double ExpoIn(double t) {
    return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
}
double ExpoOut(double t) {
    return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
}
// Both ends need the exact value here, since each half only comes close to its own end.
double ExpoInOut(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                   : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
}

// A quarter circle. The root needs t * t to be at most 1, which the clamp in EvaluateEase ensures.
double CircIn(double t) {
    return 1.0 - std::sqrt(1.0 - t * t);
}
double CircOut(double t) {
    return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
}
double CircInOut(double t) {
    return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                   : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
}

// The square term outweighs the cube early on and pulls the result below 0: with s = 1.70158, t =
// 0.5 gives about 0.338 - 0.425 = -0.088. At t = 1 the terms leave exactly (s + 1) - s = 1.
double BackIn(double t, double s) {
    return (s + 1.0) * t * t * t - s * t * t;
}
double BackOut(double t, double s) {
    const double u = t - 1.0;
    return 1.0 + (s + 1.0) * u * u * u + s * u * u;
}
// Each half spans only half of the change, so s is enlarged to keep the pull-back visible. At t =
// 0.5 both branches give 0.5, whatever c is.
double BackInOut(double t, double s) {
    const double c = s * 1.525;
    if (t < 0.5) {
        const double u = 2.0 * t;
        return u * u * ((c + 1.0) * u - c) / 2.0;
    }
    const double u = 2.0 * t - 2.0;
    return (u * u * ((c + 1.0) * u + c) + 2.0) / 2.0;
}

// Period 0.3 of the unit time for In and Out, 0.45 for InOut.
double ElasticIn(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    // The phase 10.75 puts the sine at -1 when t = 1, so the growing wave arrives at 1. At t = 0
    // the wave is small but not zero, hence the exact ends above.
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * Pi / 3.0));
}
double ElasticOut(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * (2.0 * Pi / 3.0)) + 1.0;
}
double ElasticInOut(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    // Shared by both halves. At t = 0.5 the angle is -pi / 2 and the wave -1, so each branch gives
    // 0.5 and the curve has no jump.
    const double wave = std::sin((20.0 * t - 11.125) * (2.0 * Pi / 4.5));
    return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * wave) / 2.0
                   : std::pow(2.0, -20.0 * t + 10.0) * wave / 2.0 + 1.0;
}

double BounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double BounceIn(double t) {
    return 1.0 - BounceOut(1.0 - t);
}
// The first half is the mirrored bounce and the second the plain one, each scaled to half the
// change.
double BounceInOut(double t) {
    return t < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * t)) / 2.0
                   : (1.0 + BounceOut(2.0 * t - 1.0)) / 2.0;
}

double Evaluate(Ease ease, double t, double s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return SineIn(t);
        case Ease::OutSine:
            return SineOut(t);
        case Ease::InOutSine:
            return SineInOut(t);
        case Ease::InQuad:
            return PolyIn(t, 2);
        case Ease::OutQuad:
            return PolyOut(t, 2);
        case Ease::InOutQuad:
            return PolyInOut(t, 2);
        case Ease::InCubic:
            return PolyIn(t, 3);
        case Ease::OutCubic:
            return PolyOut(t, 3);
        case Ease::InOutCubic:
            return PolyInOut(t, 3);
        case Ease::InQuart:
            return PolyIn(t, 4);
        case Ease::OutQuart:
            return PolyOut(t, 4);
        case Ease::InOutQuart:
            return PolyInOut(t, 4);
        case Ease::InQuint:
            return PolyIn(t, 5);
        case Ease::OutQuint:
            return PolyOut(t, 5);
        case Ease::InOutQuint:
            return PolyInOut(t, 5);
        case Ease::InExpo:
            return ExpoIn(t);
        case Ease::OutExpo:
            return ExpoOut(t);
        case Ease::InOutExpo:
            return ExpoInOut(t);
        case Ease::InCirc:
            return CircIn(t);
        case Ease::OutCirc:
            return CircOut(t);
        case Ease::InOutCirc:
            return CircInOut(t);
        case Ease::InBack:
            return BackIn(t, s);
        case Ease::OutBack:
            return BackOut(t, s);
        case Ease::InOutBack:
            return BackInOut(t, s);
        case Ease::InElastic:
            return ElasticIn(t);
        case Ease::OutElastic:
            return ElasticOut(t);
        case Ease::InOutElastic:
            return ElasticInOut(t);
        case Ease::InBounce:
            return BounceIn(t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return BounceInOut(t);
    }
    // Reached only by a value that is none of the enumerators, which then plays linearly.
    return t;
}

}  // namespace

// Only the time is clamped; the result may leave 0..1 for Back and Elastic.
float EvaluateEase(Ease ease, float t, float overshoot) {
    const double clamped = t < 0.0f ? 0.0 : (t > 1.0f ? 1.0 : static_cast<double>(t));
    return static_cast<float>(Evaluate(ease, clamped, overshoot));
}

}  // namespace engine
