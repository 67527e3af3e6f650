#pragma once
#include <memory>

#include "platform/tween/TweenNode.h"
#include "platform/tween/TweenValue.h"

namespace engine {

// A tween of one property from its start value to an end value over a duration.
class ValueTween final : public TweenNode {
  public:
    ValueTween(TweenManager& manager, std::unique_ptr<TweenValue> value, float duration);

    // Jumps to the given value at once and later plays from it to the value the property had.
    // Only before the tween has started; ignored by values without such a form.
    void From(bool relative) override;

  protected:
    double LoopDuration() const override { return duration_; }
    void CaptureStart() override { value_->Capture(relative()); }
    void RenderRange(double from, double to, LoopIndex loop, bool fire) override;
    void RenderState(double at, LoopIndex loop) override;
    void RenderUnstarted() override { value_->ApplyStart(0); }

  private:
    std::unique_ptr<TweenValue> value_;
    double duration_;
};

}  // namespace engine
