#pragma once
// A turning bar driven through its own 2D body, so the balls it sweeps are pushed by the
// physics rather than passed through.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Rigidbody2D;
}

class Rotating : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Rotating";

    float speed = 5.0f;  // degrees per second

    void Awake() override;
    void FixedUpdate() override;

  private:
    engine::Handle<engine::Rigidbody2D> body_;
};
