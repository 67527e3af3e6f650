#pragma once
// A hole that chases the balls down the level: it waits until the camera has moved down (the
// player has started), then sinks ever faster.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class HoleStart : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "HoleStart";

    float moveSpeed = 1.0f;
    float moveSpeedAddNum = 0.0f;  // growth of the speed per second
    bool isLevelStart = false;     // set once the camera has moved down

    void Start() override;
    void Update() override;

  private:
    bool CameraMovedDown() const;
    void Sink();

    engine::Handle<engine::GameObject> camera_;
    float cameraStartHeight_ = 0.0f;
};
