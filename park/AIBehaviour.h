#pragma once
// Base of the park's walking figures. The figure's moving body (`movementTrans`) is walked by a
// path-following agent toward a destination marker (`pathTargetTrans`); sending the figure
// somewhere is putting the marker there, on the ground (height 0). Arrival is the body within
// 0.5 of the marker in x and z.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class PathAgent;
class Transform;
}  // namespace engine

class AIBehaviour : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "AIBehaviour";
    static constexpr float kReachedDistance = 0.5f;
    static constexpr float kTurnSeconds = 0.25f;

    engine::Handle<engine::PathAgent> agent;
    engine::Handle<engine::GameObject> pathTargetTrans;
    engine::Handle<engine::GameObject> movementTrans;
    engine::Handle<engine::GameObject> targetTrans;
    std::string targetName;  // the target point's parent: the attraction
    engine::Handle<engine::Animator> animator;

    // The per-frame handler; the base does nothing.
    void Update() override {}
    // Walks to (point.x, 0, point.z).
    virtual void SetTargetPosition(engine::Vector3 point);
    // Walks to the target point (an attraction's entrance) and remembers it and its parent's name.
    virtual void SetTargetPosition(engine::Transform& target);
    // Puts the body at the point.
    virtual void SetBasePosition(engine::Vector3 point);
    // Stops walking and turns the body to the Euler angles (degrees) in 0.25 s.
    virtual void SetRotation(engine::Vector3 rotation);

    bool IsReachedTargetPoint() const;

  protected:
    void EnableAgent(bool on);
    void PutMarker(engine::Vector3 point);
};
