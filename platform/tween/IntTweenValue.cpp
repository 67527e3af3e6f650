#include "platform/tween/IntTweenValue.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Round half to even, as the engine's RoundToInt does; out-of-range values (an overshooting
// ease near the limits) stick to the limit instead of overflowing.
int ToInt(double v) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    const double r = std::nearbyint(v);
    return static_cast<int>(r < lo ? lo : (r > hi ? hi : r));
}

}  // namespace

IntTweenValue::IntTweenValue(Getter<int> getter, Setter<int> setter, int end)
    : getter_(std::move(getter)), setter_(std::move(setter)), param_(end) {}

void IntTweenValue::Capture(bool relative) {
    start_ = getter_();
    end_ = relative ? start_ + param_ : param_;
}

bool IntTweenValue::CaptureFrom(bool relative) {
    end_ = getter_();
    start_ = relative ? end_ + param_ : param_;
    setter_(ToInt(static_cast<double>(start_)));
    return true;
}

int IntTweenValue::At(double progress) const {
    return ToInt(static_cast<double>(start_) + static_cast<double>(end_ - start_) * progress);
}

void IntTweenValue::Apply(float progress, int cycle) {
    setter_(At(cycle + static_cast<double>(progress)));
}

void IntTweenValue::ApplyStart(int cycle) {
    setter_(At(cycle));
}

void IntTweenValue::ApplyEnd(int cycle) {
    setter_(At(cycle + 1.0));
}

}  // namespace engine
