/*
 * Swallows a ball in two stages: the trigger contact starts a shrinking and a sinking tween of 0.5
 * seconds each, and the end of the sinking calls Swallowed, which spawns the effect, destroys the
 * ball and plays both clips. The second stage needs nothing from the hole itself, since Swallowed
 * is static and the callback carries its own handles to the ball and the effect.
 */
#include "levels/gadgets/Hole.h"

#include "core/SFXManager.h"
#include "levels/Ball.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float kSinkSeconds = 0.5f;
constexpr float kSunkScale = 0.2f;
constexpr float kMaxOffset = 0.5f;
constexpr int kFallClip = 7;
constexpr int kGoneClip = 27;

void PlayClip(int index) {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(index);
    }
}

}  // namespace

void Hole::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag("Ball")) {
        return;
    }
    Ball* ball = other.GetComponent<Ball>();
    // The id is inserted only once a Ball component is found; a failed insert means this ball is
    // already on its way down.
    if (!ball || !sinking_.insert(other.gameObject().GetInstanceID()).second) {
        return;
    }
    engine::Transform& t = other.transform();
    // Each ball gets its own end point, 0 to 0.5 units from the centre along both x and y, so that
    // balls falling together do not all end on one spot.
    const engine::Vector3 bottom =
        transform().position() + engine::Vector3{engine::Random::Range(0.0f, kMaxOffset),
                                                 engine::Random::Range(0.0f, kMaxOffset), 0.0f};
    engine::TweenLocalScale(t, engine::Vector3{kSunkScale, kSunkScale, kSunkScale}, kSinkSeconds);
    // The ball finishes sinking even when the level goes first; the tween dies with the ball.
    engine::TweenPosition(t, bottom, kSinkSeconds)
        .OnComplete([sunk = engine::Handle<Ball>(ball), effect = fx] {
            if (sunk) {
                Swallowed(*sunk, effect.get());
            }
        });
}

void Hole::Swallowed(Ball& ball, const engine::GameObject* effect) {
    if (effect) {
        // The effect takes the ball's last position, so it is spawned before the ball destroys
        // itself.
        engine::Instantiate(*effect, ball.transform().position(), engine::Quaternion::identity());
    }
    ball.DestorySelf();
    PlayClip(kFallClip);
    PlayClip(kGoneClip);
}
