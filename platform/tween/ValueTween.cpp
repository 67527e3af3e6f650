/*
 * Turns a position within a loop into one write through a TweenValue. Both render calls end in
 * RenderState, which settles yoyo direction and incremental cycle before it applies easing. From
 * can capture the start early, and has no effect once a start is captured.
 */
#include "platform/tween/ValueTween.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

ValueTween::ValueTween(TweenManager& manager, std::unique_ptr<TweenValue> value, float duration)
    : TweenNode(manager), value_(std::move(value)), duration_(duration > 0.0f ? duration : 0.0) {}

void ValueTween::From(bool relative) {
    if (!IsActive() || captured() || !TargetAlive()) {
        return;
    }
    Guarded([&] {
        // Marked only on success, so that a value without a "from" form can still capture its
        // start normally.
        if (value_->CaptureFrom(relative)) {
            MarkCaptured();
        }
    });
}

// A value depends only on where the tween is, not on how it got there.
void ValueTween::RenderRange(double from, double to, LoopIndex loop, bool fire) {
    (void)from;
    (void)fire;
    RenderState(to, loop);
}

void ValueTween::RenderState(double at, LoopIndex loop) {
    const bool backward = loopType() == LoopType::Yoyo && loop % 2 == 1;
    const int cycle =
        loopType() == LoopType::Incremental
            ? static_cast<int>(std::min<LoopIndex>(loop, std::numeric_limits<int>::max()))
            : 0;
    // A zero duration counts as finished; on a backward yoyo loop the flip then turns that into
    // the start value.
    double progress = duration_ > 0.0 ? at / duration_ : 1.0;
    if (backward) {
        progress = 1.0 - progress;
    }
    // The flip precedes easing: with duration 2, position 0.5 in yoyo loop 1 gives 0.25, flipped
    // to 0.75, and the ease is evaluated there.
    if (progress >= 1.0) {
        value_->ApplyEnd(cycle);
    } else if (progress <= 0.0) {
        value_->ApplyStart(cycle);
    } else {
        value_->Apply(ease().Evaluate(static_cast<float>(progress)), cycle);
    }
}

}  // namespace engine
