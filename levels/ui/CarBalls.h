#pragma once
// A decorative ball in a truck: a slightly random size, dressed in the chosen ball skin.
#include <string_view>

#include "platform/engine/Component.h"

class CarBalls : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CarBalls";
    static constexpr float kBaseScale = 0.21f;
    static constexpr float kMinFactor = 0.8f;
    static constexpr float kMaxFactor = 1.1f;
    static constexpr int kSkinCount = 9;

    void Start() override;
    void OnEnable() override;
};
