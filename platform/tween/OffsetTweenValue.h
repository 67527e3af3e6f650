#pragma once
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/OffsetWave.h"
#include "platform/tween/TweenValue.h"

namespace engine {

// Punch and shake: writes the start value moved by the wave's offset (for a rotation, turned
// by the offset's Euler angles), and exactly the start value at both ends. Snapping rounds
// each written position to whole units.
template <class T>
class OffsetTweenValue final : public TweenValue {
  public:
    OffsetTweenValue(Getter<T> getter, Setter<T> setter, std::unique_ptr<OffsetWave> wave,
                     bool snapping = false);

    void Capture(bool relative) override;
    void Apply(float progress, int cycle) override;
    void ApplyStart(int cycle) override;
    void ApplyEnd(int cycle) override;

  private:
    Getter<T> getter_;
    Setter<T> setter_;
    std::unique_ptr<OffsetWave> wave_;
    bool snapping_;
    T start_{};
};

extern template class OffsetTweenValue<Vector3>;
extern template class OffsetTweenValue<Quaternion>;

}  // namespace engine
