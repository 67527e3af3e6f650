#pragma once
// Spikes: a ball (or the level's big ball) that runs into them bursts with a puff, a buzz and
// a pop.
#include <cstdint>
#include <set>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class MySpikles : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MySpikles";

    engine::Handle<engine::GameObject> fx;  // effect template, may be absent

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Burst(engine::GameObject& victim) const;

    // A ball is only destroyed once, however many of its shapes touch the spikes in one step.
    std::set<std::int64_t> burst_;
};
