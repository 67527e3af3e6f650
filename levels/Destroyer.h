#pragma once
// The kill zone below a level: balls that fall into it shrink into it and are destroyed, which
// counts them out of the level.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class Destroyer : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Destroyer";

    std::vector<engine::Handle<engine::GameObject>> items;  // balls being swallowed

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Update() override;

  private:
    // Moves the ball a step into the zone; true once it is small enough to go.
    bool Swallow(engine::GameObject& ball) const;
};
