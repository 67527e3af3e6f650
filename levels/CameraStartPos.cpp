/*
 * Whenever the marker is enabled, places camera and cutter: a marker at height 10 gives the camera
 * height 6.2, and the cutter the marker's exact position.
 */
#include "levels/CameraStartPos.h"

#include "levels/CameraController.h"
#include "platform/engine/World.h"

void CameraStartPos::OnEnable() {
    const engine::Vector3 marker = transform().position();
    if (CameraController* camera = CameraController::Instance()) {
        camera->transform().setPosition(
            {marker.x, marker.y - kCameraBelowMarker, CameraController::kCameraZ});
    }
    if (engine::GameObject* cutter = engine::Find("Cutter")) {
        cutter->transform().setPosition(marker);
    }
}
