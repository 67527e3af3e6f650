/*
 * Moves balls from this trigger to an exit in two stages. Entering records the ball's id and
 * starts a shrink and a move towards the entry mark; when the move ends, the ball is placed at the
 * exit and given a new size. The set of ids is shared between teleports: the sender writes the
 * ball's id into the set of any teleport at the exit before placing it there.
 */
#include "levels/gadgets/Teleport.h"

#include "core/AudioManager.h"
#include "core/SFXManager.h"
#include "levels/Ball.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float kDrawSeconds = 0.5f;
constexpr float kDrawnScale = 0.2f;
constexpr float kMaxOffset = 0.5f;
constexpr float kLandingProbe = 0.05f;  // how near the exit another teleport's mouth must be
constexpr int kArrivalClip = 6;

}  // namespace

void Teleport::Start() {
    if (transform().childCount() > 0) {
        _entryPos = &transform().GetChild(0)->gameObject();
    }
}

void Teleport::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag("Ball")) {
        return;
    }
    Ball* ball = other.GetComponent<Ball>();
    // Ids are not removed from the set, so a ball that comes back later passes through untouched.
    if (ball && taken_.insert(other.gameObject().GetInstanceID()).second) {
        DrawIn(*ball);
    }
}

void Teleport::DrawIn(Ball& ball) {
    engine::Transform& t = ball.transform();
    // Clears the speed the ball came in with, so it does not work against the tween.
    if (engine::Rigidbody2D* body = ball.GetComponent<engine::Rigidbody2D>()) {
        body->setVelocity({0.0f, 0.0f});
    }
    const engine::Vector3 entry =
        _entryPos ? _entryPos->transform().position() : transform().position();
    // The offset is added on both axes and never subtracted: an entry at (2, 1) gives a mark with
    // x from 2 to 2.5 and y from 1 to 1.5. Balls drawn in together thus spread out a little.
    const engine::Vector3 mark =
        entry + engine::Vector3{engine::Random::Range(0.0f, kMaxOffset),
                                engine::Random::Range(0.0f, kMaxOffset), 0.0f};
    engine::TweenLocalScale(t, engine::Vector3{kDrawnScale, kDrawnScale, kDrawnScale},
                            kDrawSeconds);
    engine::TweenPosition(t, mark, kDrawSeconds)
        .OnComplete([drawn = engine::Handle<Ball>(&ball), self = engine::Handle<Teleport>(this)] {
            if (drawn && self) {
                self->PutOut(*drawn);
            }
        });
}

void Teleport::PutOut(Ball& ball) const {
    const engine::GameObject* exit = exitPos.get();
    if (!exit) {
        return;  // no exit set: the ball stays in the entry
    }
    const engine::Vector3 out = exit->transform().position();
    // A teleport whose mouth the ball lands in must not take it straight back.
    const std::int64_t id = ball.gameObject().GetInstanceID();
    for (engine::Collider2D* mouth :
         engine::Physics2D::OverlapCircleAll({out.x, out.y}, kLandingProbe)) {
        if (Teleport* landing = mouth->GetComponent<Teleport>()) {
            // Must happen before the ball is moved, so that the trigger entry there already finds
            // the id and leaves the ball alone.
            landing->taken_.insert(id);
        }
    }
    ball.transform().setPosition(out);
    ball.RandomSize();
    PlayArrivalSound();
}

void Teleport::PlayArrivalSound() {
    // The draw yields 0 or 1, so about half of the arrivals sound.
    if (!AudioManager::_soundOn || engine::Random::Range(0, 2) != 0) {
        return;
    }
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kArrivalClip);
    }
}
