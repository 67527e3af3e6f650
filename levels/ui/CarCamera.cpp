/*
 * Moves the camera by tween or at once to a marker's pose. Flights and jumps first kill the tweens
 * on the camera's object, so the latest order wins; a missing marker changes nothing, and a flight
 * under way goes on.
 */
#include "levels/ui/CarCamera.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void CarCamera::MoveCamera() {
    FlyTo(endPos);
}

void CarCamera::BackCamera() {
    FlyTo(startPos);
}

void CarCamera::ResetCamera() {
    const engine::GameObject* pose = startPos.get();
    if (!pose) {
        return;
    }
    // A flight still under way would carry the camera off the pose again.
    engine::Tweens::Kill(&gameObject());
    transform().SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

void CarCamera::FlyTo(const engine::Handle<engine::GameObject>& pose) {
    const engine::GameObject* target = pose.get();
    if (!target) {
        return;
    }
    // Otherwise the old and the new flight would both write the same transform.
    engine::Tweens::Kill(&gameObject());
    engine::Transform& own = transform();
    engine::TweenPosition(own, target->transform().position(), kFlySeconds);
    // Needs the camera's object as its target, since Kill finds tweens by it.
    engine::Tweens::ToRotation([&own] { return own.rotation(); },
                               [&own](engine::Quaternion q) { own.setRotation(q); },
                               target->transform().eulerAngles(), kFlySeconds)
        .SetTarget(gameObject());
}
