#pragma once
// The blades of a fan: they turn a fixed angle about z every frame. The angle is per frame, not
// per second, so the spin follows the frame rate as the level's designers tuned it.
#include <string_view>

#include "platform/engine/Component.h"

class FanRotate : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FanRotate";

    float speed = 0.5f;  // degrees per frame

    void Update() override;
};
