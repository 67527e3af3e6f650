#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenValue.h"

namespace engine {

// A rotation towards end Euler angles (degrees) or an end orientation. `Fast` takes the
// shortest way; `FastBeyond360` moves the Euler angles themselves, so (0, 0, 360) from zero is
// one full turn. A relative end adds its angles to the start angles.
class RotationTweenValue final : public TweenValue {
  public:
    RotationTweenValue(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 endEuler,
                       RotateMode mode);
    RotationTweenValue(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion end);

    void Capture(bool relative) override;
    bool CaptureFrom(bool relative) override;
    void Apply(float progress, int cycle) override;
    void ApplyStart(int cycle) override;
    void ApplyEnd(int cycle) override;

  private:
    // The orientation a relative or absolute parameter names, given the other end.
    Quaternion Resolve(Quaternion other, Vector3 otherEuler, bool relative) const;
    Quaternion At(double progress) const;

    Getter<Quaternion> getter_;
    Setter<Quaternion> setter_;
    RotateMode mode_;
    bool paramIsEuler_;
    Vector3 paramEuler_;
    Quaternion paramRotation_;
    Quaternion start_;
    Quaternion end_;
    Vector3 startEuler_;
    Vector3 endEuler_;
};

}  // namespace engine
