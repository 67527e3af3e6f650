#pragma once
// The camera of the truck reveal: it flies between two editor poses (position and rotation of
// two marker objects), or jumps back to the start pose when the result panel opens.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class CarCamera : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CarCamera";
    static constexpr float kFlySeconds = 2.0f;

    engine::Handle<engine::GameObject> startPos;
    engine::Handle<engine::GameObject> endPos;

    // Toward the end pose in 2 s.
    void MoveCamera();
    // Toward the start pose in 2 s.
    void BackCamera();
    // At the start pose at once.
    void ResetCamera();

  private:
    void FlyTo(const engine::Handle<engine::GameObject>& pose);
};
