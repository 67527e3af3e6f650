#pragma once
// Sets how far shadows are drawn in the level scene.
#include <string_view>

#include "platform/engine/Component.h"

class LightManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "LightManager";

    float shadowDistance = 0.0f;

    void Awake() override;
};
