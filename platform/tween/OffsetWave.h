#pragma once
#include "platform/math/Vector3.h"

namespace engine {

// The shape of a punch or shake: an offset from the start value over progress 0..1 that is
// zero at both ends.
class OffsetWave {
  public:
    virtual ~OffsetWave() = default;
    // Called when the tween starts, before the first offset is asked for.
    virtual void Prepare() {}
    virtual Vector3 At(float progress) const = 0;
};

}  // namespace engine
