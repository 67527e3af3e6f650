#pragma once
#include "platform/math/Color.h"
#include "platform/tween/TweenValue.h"

namespace engine {

// The alpha of a colour alone. Red, green and blue are read back every step, so a colour tween
// running at the same time keeps its say over them.
class AlphaTweenValue final : public TweenValue {
  public:
    AlphaTweenValue(Getter<Color> getter, Setter<Color> setter, float endAlpha);

    void Capture(bool relative) override;
    bool CaptureFrom(bool relative) override;
    void Apply(float progress, int cycle) override;
    void ApplyStart(int cycle) override;
    void ApplyEnd(int cycle) override;

  private:
    void Write(float alpha);
    float At(double progress) const;

    Getter<Color> getter_;
    Setter<Color> setter_;
    float param_;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

}  // namespace engine
