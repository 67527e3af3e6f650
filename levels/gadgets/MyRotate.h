#pragma once
// A gadget that turns about any axis by a fixed angle every physics step (not scaled by the
// step's length, as the levels were tuned).
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/math/Vector3.h"

class MyRotate : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyRotate";

    float speed = 0.5f;   // degrees per step
    engine::Vector3 dir;  // the axis

    void FixedUpdate() override;
};
