/*
 * Lets one ball pick up the key and passes the news on to the level. The trigger handler filters
 * out everything but the first ball, then starts the flight, plays a sound and sets the flag on
 * the level found among the key's parents. The move and the shrink are two tweens over the same
 * time, so the key vanishes just as it arrives.
 */
#include "levels/gadgets/MyKey.h"

#include "levels/CameraController.h"
#include "levels/LevelBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float kFlySeconds = 0.8f;
constexpr int kKeySpotChild = 1;  // the level camera's child where picked-up keys gather

}  // namespace

void MyKey::Start() {
    isFirstEnter = true;
}

void MyKey::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isFirstEnter || !other.CompareTag("Ball")) {
        return;
    }
    // Cleared before the effects start, so a second ball touching the key during its flight is
    // turned away above.
    isFirstEnter = false;
    FlyAway();
    Jingle();
    TellTheLevel();
}

void MyKey::FlyAway() {
    engine::Transform& t = transform();
    const CameraController* camera = CameraController::Instance();
    // Without the camera's key spot the key just shrinks where it lies.
    if (camera && camera->transform().childCount() > kKeySpotChild) {
        engine::TweenPosition(t, camera->transform().GetChild(kKeySpotChild)->position(),
                              kFlySeconds);
    }
    engine::TweenLocalScale(t, engine::Vector3{0.0f, 0.0f, 0.0f}, kFlySeconds);
}

void MyKey::Jingle() const {
    for (engine::AudioSource* source :
         gameObject().GetComponentsInChildren<engine::AudioSource>()) {
        // The search also covers the key's own object, so a source there is skipped and the first
        // one on a child plays.
        if (&source->gameObject() != &gameObject()) {
            source->Play();
            return;
        }
    }
}

void MyKey::TellTheLevel() const {
    if (LevelBehaviour* level = GetComponentInParent<LevelBehaviour>()) {
        level->gotKeyInThisLevel = true;
    }
}
