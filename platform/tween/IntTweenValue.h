#pragma once
#include <cstdint>

#include "platform/tween/TweenValue.h"

namespace engine {

// A whole number: each step writes the nearest whole number to the interpolated value, so
// counters and balances only ever see integers.
class IntTweenValue final : public TweenValue {
  public:
    IntTweenValue(Getter<int> getter, Setter<int> setter, int end);

    void Capture(bool relative) override;
    bool CaptureFrom(bool relative) override;
    void Apply(float progress, int cycle) override;
    void ApplyStart(int cycle) override;
    void ApplyEnd(int cycle) override;

  private:
    int At(double progress) const;

    Getter<int> getter_;
    Setter<int> setter_;
    int param_;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
};

}  // namespace engine
