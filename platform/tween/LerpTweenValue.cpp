/*
 * Interpolates values through three overloaded helpers, Sum, Difference and Scaled, so one
 * template serves every supported type. A capture fixes start and end, and the Apply methods then
 * write start plus a share of the change. Cycles are added to the progress, so cycle 2 at progress
 * 0.5 from 10 to 14 gives 10 + 4 * 2.5 = 20.
 */
#include "platform/tween/LerpTweenValue.h"

#include <utility>

namespace engine {

namespace {

// Colour has no arithmetic of its own; tweening treats it as four independent channels.
float Sum(float a, float b) {
    return a + b;
}
Vector2 Sum(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Sum(Vector3 a, Vector3 b) {
    return a + b;
}
Color Sum(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

float Difference(float a, float b) {
    return a - b;
}
Vector2 Difference(Vector2 a, Vector2 b) {
    return a - b;
}
Vector3 Difference(Vector3 a, Vector3 b) {
    return a - b;
}
Color Difference(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

float Scaled(float a, double s) {
    return static_cast<float>(a * s);
}
Vector2 Scaled(Vector2 a, double s) {
    return a * static_cast<float>(s);
}
Vector3 Scaled(Vector3 a, double s) {
    return a * static_cast<float>(s);
}
Color Scaled(Color a, double s) {
    const auto f = static_cast<float>(s);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

}  // namespace

template <class T>
LerpTweenValue<T>::LerpTweenValue(Getter<T> getter, Setter<T> setter, T end)
    : getter_(std::move(getter)), setter_(std::move(setter)), param_(end) {}

template <class T>
void LerpTweenValue<T>::Capture(bool relative) {
    start_ = getter_();
    end_ = relative ? Sum(start_, param_) : param_;
}

// Plays towards the current value: it becomes the end, and the parameter gives the start or, when
// relative, the offset to it. With a current value of 5 and a relative 2, the tween runs from 7 to
// 5. The start is written at once.
template <class T>
bool LerpTweenValue<T>::CaptureFrom(bool relative) {
    end_ = getter_();
    start_ = relative ? Sum(end_, param_) : param_;
    setter_(start_);
    return true;
}

// Progress is not clamped, so overshooting eases and later cycles extrapolate.
template <class T>
T LerpTweenValue<T>::At(double progress) const {
    return Sum(start_, Scaled(Difference(end_, start_), progress));
}

template <class T>
void LerpTweenValue<T>::Apply(float progress, int cycle) {
    setter_(At(cycle + static_cast<double>(progress)));
}

template <class T>
void LerpTweenValue<T>::ApplyStart(int cycle) {
    setter_(cycle == 0 ? start_ : At(cycle));
}

// The first cycle writes the stored end itself, because start + (end - start) can miss it by a
// rounding error.
template <class T>
void LerpTweenValue<T>::ApplyEnd(int cycle) {
    setter_(cycle == 0 ? end_ : At(cycle + 1.0));
}

// The member definitions are visible only here, so another type needs a line here and one in the
// header.
template class LerpTweenValue<float>;
template class LerpTweenValue<Vector2>;
template class LerpTweenValue<Vector3>;
template class LerpTweenValue<Color>;

}  // namespace engine
