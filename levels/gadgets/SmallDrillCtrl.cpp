/*
 * Runs the drill from the first ball's touch to its explosion. The touch starts a height tween, a
 * sound and a spin coroutine side by side; the end of the tween triggers the blast and destroys
 * the drill. Obstacles entered meanwhile lose their 2D colliders and turn to debris a frame later.
 * They are remembered in a list, which keeps each from being broken twice and lets the drill's
 * destruction remove them.
 */
#include "levels/gadgets/SmallDrillCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/VibratorManager.h"
#include "levels/Ball.h"
#include "levels/gadgets/BlastThrow.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kBlastRadius = 3.0f;
constexpr float kBallForce = 15.0f;  // speed of a ball at the drill; one less per unit away
constexpr float kDebrisForce = 600.0f;
constexpr float kDebrisLift = 2.0f;  // the debris is blown from this far in front of the drill
constexpr int kBlastHaptic = 5;
constexpr std::string_view kUnbreakableName = "StaticCylinder";

}  // namespace

void SmallDrillCtrl::Start() {
    const engine::GameObject* target = targetPos.get();
    if (!target) {
        engine::Debug::LogError("SmallDrillCtrl: '" + gameObject().name() +
                                "' has no target height; it stays where it is");
        return;
    }
    if (moveSpeed <= 0.0f) {
        engine::Debug::LogError("SmallDrillCtrl: '" + gameObject().name() +
                                "' needs a move speed above 0; it stays where it is");
        return;
    }
    // Distance over speed: from y 4 down to y -2 at speed 3 the trip takes 6 / 3 = 2 seconds. The
    // easing varies the pace on the way, so the speed is an average.
    _moveTime = std::abs(transform().position().y - target->transform().position().y) / moveSpeed;
}

bool SmallDrillCtrl::CanMove() const {
    // Repeats the two checks made at the start, since a drill that failed them has no valid trip
    // time and must ignore touches.
    return targetPos && moveSpeed > 0.0f;
}

void SmallDrillCtrl::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Several balls may touch it in one step; it sets off once.
    const engine::GameObject* other = collision.gameObject();
    if (isMoving || !other || !other->CompareTag("Ball") || !CanMove()) {
        return;
    }
    // Nothing here sets this back to false, so a drill makes a single trip.
    isMoving = true;
    StartMoving();
}

void SmallDrillCtrl::StartMoving() {
    // The tween dies with the drill's object, so it never reaches a dead transform.
    engine::Transform* self = &transform();
    // Only the height is animated; x and z are read afresh at each step, so the tween leaves them
    // as they are.
    engine::Tweens::To([self] { return self->position().y; },
                       [self](float y) {
                           const engine::Vector3 at = self->position();
                           self->setPosition({at.x, y, at.z});
                       },
                       targetPos->transform().position().y, _moveTime)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(gameObject())
        .OnComplete([this] { StopMoving(); });
    if (engine::AudioSource* source = audioSource.get()) {
        source->Play();
    }
    spin_ = StartCoroutine(Spin());
    engine::Debug::Log("开始协程");
}

engine::Routine SmallDrillCtrl::Spin() {
    // Has no exit of its own: it runs until the coroutine is stopped at the bottom. Scaling by the
    // frame time keeps the turn rate even.
    while (true) {
        if (engine::GameObject* bit = mesh.get()) {
            bit->transform().Rotate({0.0f, 0.0f, rotationSpeed * engine::Time::deltaTime()});
        }
        co_await engine::NextFrame();
    }
}

void SmallDrillCtrl::StopMoving() {
    engine::Debug::Log("停止移动");
    VibratorManager::Trigger(kBlastHaptic);
    if (engine::GameObject* blast = bomb.get()) {
        blast->SetActive(true);
        // Detached before the drill is destroyed, because children die with their parent; keeping
        // the world position leaves the blast where the drill stopped.
        blast->SetParent(nullptr, true);
    }
    Blast();
    StopCoroutine(spin_);
    engine::Destroy(gameObject());
}

void SmallDrillCtrl::Blast() const {
    const engine::Vector3 at = transform().position();
    for (engine::Collider2D* hit :
         engine::Physics2D::OverlapCircleAll({at.x, at.y}, kBlastRadius)) {
        if (hit->CompareTag("Ball")) {
            ThrowBallFromBlast(at, hit->gameObject(), kBallForce);
        }
    }
}

void SmallDrillCtrl::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag("ActiveObstacle")) {
        return;
    }
    engine::GameObject& obstacle = other.gameObject();
    engine::Debug::Log("碰撞：" + obstacle.name());
    // This one is merely switched off: it gives no debris and is not put in the list, so the drill
    // does not destroy it later.
    if (obstacle.name() == kUnbreakableName) {
        obstacle.SetActive(false);
        return;
    }
    const engine::Handle<engine::GameObject> handle = &obstacle;
    // An obstacle with several colliders can report more than one entry; the list lets only the
    // first through.
    if (std::find(activeObstacle.begin(), activeObstacle.end(), handle) != activeObstacle.end()) {
        return;
    }
    activeObstacle.push_back(handle);
    Break(obstacle);
}

void SmallDrillCtrl::Break(engine::GameObject& obstacle) {
    // Every 2D collider must go, not just the one that was touched, before the 3D pieces can be
    // made.
    for (engine::Collider2D* flat : obstacle.GetComponents<engine::Collider2D>()) {
        engine::Destroy(*flat);
    }
    StartCoroutine(FallApart(&obstacle));
}

// The 3D pieces are added a frame later, once the flat collider is gone from the 2D world.
engine::Routine SmallDrillCtrl::FallApart(engine::Handle<engine::GameObject> obstacle) {
    co_await engine::NextFrame();
    engine::GameObject* piece = obstacle.get();
    if (!piece) {
        co_return;
    }
    // The drill's position is read after the wait, so the force comes from where the drill is now,
    // not from where it touched.
    BlowIntoDebris(*piece, transform().position(), kDebrisForce, kDebrisLift);
}

void SmallDrillCtrl::OnDestroy() {
    // Stopped first, so the completion callback, which holds a plain pointer to this drill, cannot
    // run after its death.
    engine::Tweens::Kill(&gameObject());
    for (const engine::Handle<engine::GameObject>& piece : activeObstacle) {
        // Pieces that are already gone resolve to null and are skipped.
        if (engine::GameObject* p = piece.get()) {
            engine::Destroy(*p);
        }
    }
}
