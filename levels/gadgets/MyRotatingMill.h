#pragma once
// A mill wheel that turns a fixed angle about z every frame (per frame, as the levels were tuned).
#include <string_view>

#include "platform/engine/Component.h"

class MyRotatingMill : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyRotatingMill";

    float speed = 0.5f;  // degrees per frame

    void Update() override;
};
