#pragma once
// A hole in the sand: a ball that falls into its trigger shrinks as it sinks toward the hole's
// centre, then is gone with a puff and two sounds.
#include <cstdint>
#include <set>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class Ball;

class Hole : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Hole";

    engine::Handle<engine::GameObject> fx;  // effect template, may be absent

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    static void Swallowed(Ball& ball, const engine::GameObject* effect);

    // Balls already sinking: one that slips out of the trigger and back in while it shrinks
    // must not be swallowed (and destroyed, and sounded) twice. Instance ids are never reused.
    std::set<std::int64_t> sinking_;
};
