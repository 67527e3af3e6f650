/*
 * Samples the held primary pointer once per call and maps it to the terrain through the main
 * camera, opening a new stroke after a release or a missing camera.
 */
#include "app/runner/FingerTrail.h"

#include "levels/terrain/Cutter.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void FingerTrail::Record() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !engine::Input::GetMouseButton(0)) {
        held_ = false;
        return;
    }
    if (!held_) {
        strokes_.emplace_back();
        held_ = true;
    }
    const engine::Vector3 screen = engine::Input::mousePosition();
    const engine::Vector3 point = Cutter::FingerOnTerrain(*camera, {screen.x, screen.y});
    strokes_.back().push_back({point.x, point.y});
}
