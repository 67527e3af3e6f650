/*
 * Tweens only the alpha of a colour. A capture must fix both ends before any apply; each write
 * rereads the colour, so red, green and blue changed elsewhere survive.
 */
#include "platform/tween/AlphaTweenValue.h"

#include <utility>

namespace engine {

AlphaTweenValue::AlphaTweenValue(Getter<Color> getter, Setter<Color> setter, float endAlpha)
    : getter_(std::move(getter)), setter_(std::move(setter)), param_(endAlpha) {}

void AlphaTweenValue::Capture(bool relative) {
    start_ = getter_().a;
    end_ = relative ? start_ + param_ : param_;
}

// The current alpha becomes the end: at 0.75 with a relative -0.5 it starts from 0.25, written at
// once.
bool AlphaTweenValue::CaptureFrom(bool relative) {
    end_ = getter_().a;
    start_ = relative ? end_ + param_ : param_;
    Write(start_);
    return true;
}

void AlphaTweenValue::Write(float alpha) {
    setter_(getter_().WithAlpha(alpha));
}

float AlphaTweenValue::At(double progress) const {
    return static_cast<float>(start_ + (static_cast<double>(end_) - start_) * progress);
}

// Later cycles continue past the end: from 0 to 0.25, cycle 2 at 0.5 gives 0.625.
void AlphaTweenValue::Apply(float progress, int cycle) {
    Write(At(cycle + static_cast<double>(progress)));
}

void AlphaTweenValue::ApplyStart(int cycle) {
    Write(cycle == 0 ? start_ : At(cycle));
}

void AlphaTweenValue::ApplyEnd(int cycle) {
    // The first cycle writes the stored end itself, free of rounding.
    Write(cycle == 0 ? end_ : At(cycle + 1.0));
}

}  // namespace engine
