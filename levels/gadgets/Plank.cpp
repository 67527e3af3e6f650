/*
 * Counts ball hits on a plank and removes it once the count passes a limit. The body's simulation
 * is off at the start and switched on by a delayed call. Each counted hit may creak or start the
 * shrink tween, whose completion destroys the object.
 */
#include "levels/gadgets/Plank.h"

#include "core/SFXManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kStandardStart = 15;
// From the standard start of 15, the 16th hit brings the count to 31 and breaks the plank; a
// higher starting count shortens its life.
constexpr int kWornOut = 30;  // breaks on the hit that takes the count above this
constexpr float kSettleSeconds = 1.0f;
constexpr float kShrinkSeconds = 0.8f;
constexpr int kFirstCreakClip = 15;
constexpr int kCreakClipsEnd = 18;  // excluded

}  // namespace

void Plank::Start() {
    SetSimulated(false);
    // A count set beforehand is kept, so single planks can start more or less worn.
    if (collisionNum == 0) {
        collisionNum = kStandardStart;
    }
    Invoke("OpenSimulated", kSettleSeconds, [this] { OpenSimulated(); });
}

void Plank::OpenSimulated() {
    SetSimulated(true);
}

void Plank::SetSimulated(bool on) const {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->setSimulated(on);
    }
}

void Plank::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (breaking_ || !other || !other->CompareTag("Ball")) {
        return;
    }
    ++collisionNum;
    if (collisionNum > kWornOut) {
        Break();
    }
    // Parity is taken from the running count, not from the hits since the start: beginning at 15,
    // the first hit gives 16 and creaks.
    if (collisionNum % 2 == 0) {
        Creak();
    }
}

void Plank::Break() {
    breaking_ = true;
    // The callback holds a handle rather than a plain reference, so it does nothing if the plank
    // is already gone.
    engine::TweenLocalScale(transform(), engine::Vector3{0.0f, 0.0f, 0.0f}, kShrinkSeconds)
        .OnComplete([self = engine::Handle<engine::GameObject>(&gameObject())] {
            if (self) {
                engine::Destroy(*self);
            }
        });
}

void Plank::Creak() {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(engine::Random::Range(kFirstCreakClip, kCreakClipsEnd));
    }
}

void Plank::OnDestroy() {
    // Ends tweens still running on the plank, so none goes on writing to a destroyed transform.
    engine::Tweens::Kill(&gameObject());
}
