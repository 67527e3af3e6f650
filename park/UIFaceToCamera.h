#pragma once
// A world-space label that turns with the camera: after every frame's updates its forward is
// the reverse of the main camera's forward, so it faces the screen.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class UIFaceToCamera : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "UIFaceToCamera";

    engine::Handle<engine::GameObject> mainCamera;  // the main camera's object, taken at Start

    void Start() override;
    void LateUpdate() override;
};
