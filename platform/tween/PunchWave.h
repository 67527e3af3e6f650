#pragma once
#include "platform/math/Vector3.h"
#include "platform/tween/OffsetWave.h"

namespace engine {

// A punch: out towards `punch`, then back and forth `vibrato` half-swings while dying away.
// `elasticity` (0..1) is how far the swings go to the opposite side: 0 stays between the start
// and the punch, 1 swings equally far both ways.
class PunchWave final : public OffsetWave {
  public:
    PunchWave(Vector3 punch, int vibrato, float elasticity);
    Vector3 At(float progress) const override;

  private:
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

}  // namespace engine
