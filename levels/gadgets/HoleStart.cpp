/*
 * Waits for the camera to descend, then moves the hole down with growing speed. Start stores the
 * camera and its height, Update polls CameraMovedDown until it is true, and from the next frame on
 * calls Sink. Nothing here clears isLevelStart, so the hole does not stop once it is moving.
 */
#include "levels/gadgets/HoleStart.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

constexpr float kStartDrop = 0.5f;  // how far the camera must have come down

}  // namespace

void HoleStart::Start() {
    camera_ = engine::FindWithTag("MainCamera");
    if (const engine::GameObject* camera = camera_.get()) {
        cameraStartHeight_ = camera->transform().position().y;
    }
}

void HoleStart::Update() {
    if (!isLevelStart) {
        isLevelStart = CameraMovedDown();
        return;
    }
    Sink();
}

bool HoleStart::CameraMovedDown() const {
    const engine::GameObject* camera = camera_.get();
    // The stored height stays 0 when Start finds no camera, so the wait needs a starting height
    // above 0. From 10, the hole is released once the camera is below 9.5.
    return camera && cameraStartHeight_ > 0.0f &&
           cameraStartHeight_ - camera->transform().position().y > kStartDrop;
}

void HoleStart::Sink() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    t.setPosition(t.position() - engine::Vector3{0.0f, moveSpeed * dt, 0.0f});
    // Growth applies after the move: from speed 1 with a growth of 0.5, the hole sinks at about 2
    // units per second after 2 seconds.
    moveSpeed += moveSpeedAddNum * dt;
}
