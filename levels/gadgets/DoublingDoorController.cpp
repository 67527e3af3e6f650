/*
 * Configures a DoorCollider and animates the gate's label in answer to it. Awake writes the factor
 * on the label, copies factor and cool-down into the trigger and installs the callback that
 * DoorCollider::Spawn calls after making a clone. Each call runs DoorTrigger, which plays the
 * sound and scales the label out and then back to 1. Later changes to multiple or newBallcd do not
 * reach the trigger, because they are copied only once.
 */
#include "levels/gadgets/DoublingDoorController.h"

#include <string>
#include "core/SFXManager.h"
#include "levels/gadgets/DoorCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void DoublingDoorController::Awake() {
    if (engine::TextMesh* text = label.get()) {
        text->setText("X" + std::to_string(multiple));
    }
    if (DoorCollider* door = doorCollider.get()) {
        door->doorMultiple = multiple;
        door->newBallcd = newBallcd;
        // The trigger keeps this callback, possibly longer than the controller lives, so it holds
        // a handle and does nothing once the controller is gone.
        door->triggrtDoor = [self = engine::Handle<DoublingDoorController>(this)] {
            if (self) {
                self->DoorTrigger();
            }
        };
    }
}

void DoublingDoorController::DoorTrigger() {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(soundClipIndex);
    }
    engine::TextMesh* text = label.get();
    if (!text) {
        return;
    }
    engine::Transform& t = text->transform();
    // Clones can come faster than a punch lasts; the running tween is stopped so that it does not
    // pull against the new one.
    engine::Tweens::Kill(&text->gameObject());
    const float end = animationScaleEnd;
    engine::TweenLocalScale(t, engine::Vector3{end, end, end}, PunchOutSeconds())
        .OnComplete([punched = engine::Handle<engine::TextMesh>(text), back = animationTime] {
            if (punched) {
                engine::TweenLocalScale(punched->transform(), engine::Vector3{1.0f, 1.0f, 1.0f},
                                        back);
            }
        });
}

float DoublingDoorController::PunchOutSeconds() const {
    // A gate scaled wider punches for longer. An end scale of 0 would make the punch endless
    // (a division by zero), so such a gate punches for the plain animation time.
    if (animationScaleEnd <= 0.0f) {
        return animationTime;
    }
    // For example, 0.2 seconds on a gate 3 wide with an end scale of 1.5 gives 0.2 * 3 / 1.5 = 0.4
    // seconds outward; the way back always takes the plain animationTime.
    return animationTime * transform().localScale().x / animationScaleEnd;
}
