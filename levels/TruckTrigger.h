#pragma once
// The truck's funnel: balls that enter shrink so that the load fits.
#include <string_view>

#include "platform/engine/Component.h"

class TruckTrigger : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TruckTrigger";
    static constexpr float kBallScale = 0.2f;
    static constexpr float kShrinkSeconds = 0.3f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
