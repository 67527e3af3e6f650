/*
 * Bursts balls that enter the trigger, each object once. A tagged ball is destroyed through its
 * own component, while the big ball, known by its object name, is destroyed directly. The instance
 * ids already handled are kept in a set that filters repeated touches.
 */
#include "levels/gadgets/MySpikles.h"

#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "levels/Ball.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"

namespace {

constexpr int kPopClip = 14;
constexpr int kBuzzLevel = 0;
constexpr float kBuzzInterval = 0.1f;

}  // namespace

void MySpikles::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& victim = other.gameObject();
    Ball* ball = victim.CompareTag("Ball") ? victim.GetComponent<Ball>() : nullptr;
    const bool bigBall = victim.name() == "BigBall";
    // The insert runs only for a valid victim, so other objects never enter the set; it reports
    // false for an id already there.
    if ((!ball && !bigBall) || !burst_.insert(victim.GetInstanceID()).second) {
        return;
    }
    Burst(victim);
    if (ball) {
        ball->DestorySelf();
    } else {
        engine::Destroy(victim);
    }
}

void MySpikles::Burst(engine::GameObject& victim) const {
    if (const engine::GameObject* effect = fx.get()) {
        engine::Instantiate(*effect, victim.transform().position(), engine::Quaternion::identity());
    }
    VibratorManager::UpdateTrigger(kBuzzLevel, kBuzzInterval);
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kPopClip);
    }
}
