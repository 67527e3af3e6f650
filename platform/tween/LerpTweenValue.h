/*
 * Declares a tween value that holds accessors, the given parameter and the captured range.
 */
#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenValue.h"

namespace engine {

// Straight interpolation of a float, Vector2, Vector3 or Color (every channel).
template <class T>
class LerpTweenValue final : public TweenValue {
  public:
    LerpTweenValue(Getter<T> getter, Setter<T> setter, T end);

    void Capture(bool relative) override;
    bool CaptureFrom(bool relative) override;
    void Apply(float progress, int cycle) override;
    void ApplyStart(int cycle) override;
    void ApplyEnd(int cycle) override;

  private:
    T At(double progress) const;

    Getter<T> getter_;
    Setter<T> setter_;
    // The end value for Capture but the start value for CaptureFrom; an offset in either when
    // relative. It stays unchanged, so a new capture can use it again.
    T param_;
    T start_{};
    T end_{};
};

// Keeps including files from instantiating these themselves.
extern template class LerpTweenValue<float>;
extern template class LerpTweenValue<Vector2>;
extern template class LerpTweenValue<Vector3>;
extern template class LerpTweenValue<Color>;

}  // namespace engine
