#pragma once
// A fan that blows the balls in its trigger away from its centre with a steady force, every
// physics step a ball stays inside. Its child's audio source hums while the sound is on.
#include <string_view>

#include "platform/engine/Component.h"

class MyFan : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyFan";

    float windRadius = 5.0f;  // the reach the trigger is drawn to; the force ignores it
    float windStrength = 10.0f;

    // At start rather than on creation: while the template is still being switched on, the
    // child's source is not yet active and would drop the sound.
    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
};
