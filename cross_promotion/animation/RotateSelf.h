#pragma once
// Spins its object about the z axis for ever (loading indicators): a full turn every 3 s,
// easing in and out of each turn.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace CrossPromotion::Utils {

class RotateSelf : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Utils.RotateSelf";
    static constexpr float kTurnSeconds = 3.0f;

    void Start() override;

    const engine::Tween& spin() const { return spin_; }

  private:
    engine::Tween spin_;
};

}  // namespace CrossPromotion::Utils
