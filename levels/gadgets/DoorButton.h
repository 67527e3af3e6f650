#pragma once
// A button in the sand: the first ball that presses it sinks it and slides its two doors open.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class DoorButton : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "DoorButton";

    engine::Handle<engine::GameObject> buttonTargetPos;
    engine::Handle<engine::GameObject> leftDoor;
    engine::Handle<engine::GameObject> rightDoor;
    engine::Handle<engine::GameObject> leftDoorTargetPos;
    engine::Handle<engine::GameObject> rightDoorTargetPos;
    bool _isFirstBall = true;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Open();
};
