#pragma once
// A plank that wears out under the balls. It hangs still for its first second (so the level
// settles around it), then takes hits: every second hit creaks, and once worn past its limit
// it shrinks away and is gone.
#include <string_view>

#include "platform/engine/Component.h"

class Plank : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Plank";

    int collisionNum = 0;  // hits taken, counted from a head start; 0 means the standard start

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

    void OpenSimulated();

  private:
    void SetSimulated(bool on) const;
    void Break();
    static void Creak();

    bool breaking_ = false;  // hits while it shrinks away neither creak nor break it again
};
