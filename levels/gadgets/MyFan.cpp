/*
 * Starts the hum once and pushes balls out from the fan's centre while they stay in the trigger.
 * The force has the same size at every distance, as the direction is normalised first. The sound
 * setting is read only in Start, so a later change has no effect on the hum here.
 */
#include "levels/gadgets/MyFan.h"

#include "core/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kMinDirectionLength = 1e-5f;

}  // namespace

void MyFan::Start() {
    if (!AudioManager::_soundOn) {
        return;
    }
    if (engine::AudioSource* hum = GetComponentInChildren<engine::AudioSource>()) {
        hum->Play();
    }
}

void MyFan::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.CompareTag("Ball")) {
        return;
    }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) {
        return;
    }
    const engine::Vector3 away = other.transform().position() - transform().position();
    const float length = away.magnitude();
    // A ball right on the fan's centre has no direction to be blown in.
    if (length < kMinDirectionLength) {
        return;
    }
    // Dividing by the length leaves only the direction: a ball at offset (3, 4) with strength 10
    // gets the force (6, 8), whose size is 10.
    body->AddForce({windStrength * away.x / length, windStrength * away.y / length});
}
