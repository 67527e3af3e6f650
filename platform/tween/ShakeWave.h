#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/tween/OffsetWave.h"

namespace engine {

// A shake: about `vibrato` jolts per second of `duration`, each roughly opposite the last,
// turned off that line by up to `randomness` degrees, along the axes that `strength` names
// and as far as it says; with `fadeOut` the jolts shrink to nothing. Its own generator keeps
// the game's random sequence untouched.
class ShakeWave final : public OffsetWave {
  public:
    ShakeWave(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut,
              std::uint32_t seed);

    void Prepare() override;
    Vector3 At(float progress) const override;

  private:
    Vector3 FirstDirection();
    Vector3 NextDirection(Vector3 previous);
    float Uniform(float lo, float hi);

    Vector3 strength_;
    int jolts_;
    float randomness_;
    bool fadeOut_;
    std::mt19937 random_;
    // Offsets at evenly spaced moments, zero at both ends.
    std::vector<Vector3> points_;
};

}  // namespace engine
