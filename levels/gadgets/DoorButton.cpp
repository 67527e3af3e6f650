/*
 * Opens a pair of doors on the first ball contact and ignores later ones. OnCollisionEnter2D
 * filters the contact and hands over to Open, which starts the haptic, the slides and both sounds
 * together, so the button comes to rest after 0.5 seconds and the doors after 1. Each part is
 * optional: a missing door, target mark or sound manager only skips its own step.
 */
#include "levels/gadgets/DoorButton.h"

#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr int kPressHaptic = 2;
constexpr float kPressSeconds = 0.5f;
constexpr float kDoorSeconds = 1.0f;
constexpr int kPressClip = 25;
constexpr int kDoorClip = 26;

// The target's position is read once, when the slide starts; moving the mark afterwards does not
// redirect it.
void Slide(engine::Transform& what, const engine::Handle<engine::GameObject>& to, float seconds) {
    if (const engine::GameObject* target = to.get()) {
        engine::TweenPosition(what, target->transform().position(), seconds);
    }
}

}  // namespace

void DoorButton::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (!_isFirstBall || !other || !other->CompareTag("Ball")) {
        return;
    }
    // Cleared only after the tag test, so other objects touching the button do not use up its
    // single press.
    _isFirstBall = false;
    Open();
}

void DoorButton::Open() {
    VibratorManager::Trigger(kPressHaptic);
    Slide(transform(), buttonTargetPos, kPressSeconds);
    if (engine::GameObject* left = leftDoor.get()) {
        Slide(left->transform(), leftDoorTargetPos, kDoorSeconds);
    }
    if (engine::GameObject* right = rightDoor.get()) {
        Slide(right->transform(), rightDoorTargetPos, kDoorSeconds);
    }
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kPressClip);
        sfx->PlayClip(kDoorClip);
    }
}
