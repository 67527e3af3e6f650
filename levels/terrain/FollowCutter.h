#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// A cutter that trails a target while the finger is down, at a capped speed, cutting the
// regions near the player's cutter as it goes. It jumps onto the target when the finger goes
// down and again when it lifts, so each stroke starts and ends where the target is.
class FollowCutter : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FollowCutter";
    // With lerpDuration 1 the cutter moves up to this many units per second.
    static constexpr float kSpeedPerUnitDuration = 20.0f;

    float radius = 1.0f;
    engine::Handle<engine::GameObject> target;
    // Larger is slower: at most (frame time / lerpDuration × 20) units per frame.
    float lerpDuration = 1.0f;

    // After every other update, so the target has moved for this frame.
    void LateUpdate() override;

  private:
    void JumpToTarget(const engine::GameObject& to);
    void MoveTowardTarget(const engine::GameObject& to);
    void CutActiveRegions() const;
};
