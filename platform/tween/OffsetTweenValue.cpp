/*
 * Writes a captured start value displaced by a wave. Capture must come first, as it stores the
 * start and prepares the wave; Apply then always offsets from that start, so steps do not add up.
 */
#include "platform/tween/OffsetTweenValue.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

Vector3 Moved(Vector3 start, Vector3 offset, bool snapping) {
    const Vector3 v = start + offset;
    return snapping ? Vector3{std::round(v.x), std::round(v.y), std::round(v.z)} : v;
}

// Snapping has no effect on rotations; the parameter only lets Apply call both overloads alike.
Quaternion Moved(Quaternion start, Vector3 offset, bool) {
    return start * Quaternion::Euler(offset);
}

}  // namespace

template <class T>
OffsetTweenValue<T>::OffsetTweenValue(Getter<T> getter, Setter<T> setter,
                                      std::unique_ptr<OffsetWave> wave, bool snapping)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      wave_(std::move(wave)),
      snapping_(snapping) {}

// An offset has no end of its own, so a relative flag changes nothing.
template <class T>
void OffsetTweenValue<T>::Capture(bool) {
    start_ = getter_();
    wave_->Prepare();
}

// The cycle is ignored, so each loop plays around the same start.
template <class T>
void OffsetTweenValue<T>::Apply(float progress, int) {
    setter_(Moved(start_, wave_->At(progress), snapping_));
}

template <class T>
void OffsetTweenValue<T>::ApplyStart(int) {
    setter_(start_);
}

// Ends on the start unrounded, even when snapping.
template <class T>
void OffsetTweenValue<T>::ApplyEnd(int) {
    setter_(start_);
}

template class OffsetTweenValue<Vector3>;
template class OffsetTweenValue<Quaternion>;

}  // namespace engine
