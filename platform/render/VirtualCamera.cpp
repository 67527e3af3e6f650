/*
 * Moves a rig to its targets, then hands its pose and lens to the main camera.
 */
#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {
constexpr float kMinLookDistance = 1e-5f;
}  // namespace

void VirtualCamera::setFieldOfView(float degrees) {
    // NaN would pass through a clamp, so a value that is not finite is ignored and the old angle
    // stays.
    if (std::isfinite(degrees)) {
        fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f);
    }
}

// The main camera is kept, not searched for every frame; it is looked up again once it is gone.
Camera* VirtualCamera::MainCamera() {
    Camera* camera = main_.get();
    // A camera that is merely switched off is also looked up again, so another can take over.
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = Camera::main();
        main_ = camera;
    }
    return camera;
}

void VirtualCamera::Apply() {
    Transform& rig = transform();
    if (const GameObject* target = follow_.get()) {
        // Position comes before rotation, because the look direction is measured from the new
        // place: a target at (0, 0, 5) with the default offset puts the rig at (0, 10, -5).
        rig.setPosition(target->transform().position() + followOffset_);
    }
    if (const GameObject* target = lookAt_.get()) {
        const Vector3 toward = target->transform().position() - rig.position();
        // Too short a vector gives no usable direction, so the rotation stays.
        if (toward.magnitude() > kMinLookDistance) {
            rig.setRotation(Quaternion::LookRotation(toward));
        }
    }
    Camera* camera = MainCamera();
    if (!camera) {
        return;
    }
    // A rig on the camera's own object has already moved it.
    if (&camera->gameObject() != &gameObject()) {
        camera->transform().SetPositionAndRotation(rig.position(), rig.rotation());
    }
    camera->setFieldOfView(fieldOfView_);
}

}  // namespace engine
