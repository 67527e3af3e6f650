/*
 * Runs the bomb in two stages joined by a 1.5 second Invoke: a ball's contact sets isBoom and
 * calls Arm, then BombsExplode does the damage and destroys the object. The glow and the swelling
 * last exactly as long as the fuse, so they finish as it goes off. Blast sorts what it finds by
 * tag, throwing balls and turning obstacles into debris. The cutters and the flash have to outlast
 * the bomb, so they are moved to its parent before it is destroyed.
 */
#include "levels/gadgets/MyBomb.h"

#include <memory>
#include "core/VibratorManager.h"
#include "levels/Ball.h"
#include "levels/gadgets/BlastThrow.h"
#include "levels/terrain/MyCutter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kStandardRadius = 3.0f;
constexpr float kStandardBallForce = 15.0f;
constexpr float kFuseSeconds = 1.5f;
constexpr float kArmedScale = 1.3f;
constexpr engine::Color kArmedColor{188.0f / 255.0f, 58.0f / 255.0f, 58.0f / 255.0f, 1.0f};
constexpr float kDebrisForce = 1000.0f;
constexpr float kDebrisLift = 3.0f;  // the debris is blown from this far in front of the bomb
constexpr int kBlastHaptic = 5;

}  // namespace

void MyBomb::Start() {
    // The default 0.0f is stored exactly, so the plain comparison finds it; other values, however
    // small, are kept.
    if (boomRadius == 0.0f) {
        boomRadius = kStandardRadius;
    }
    if (ballForce == 0.0f) {
        ballForce = kStandardBallForce;
    }
}

void MyBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Several balls may touch it in one step; it goes off once.
    const engine::GameObject* other = collision.gameObject();
    if (isBoom || !other || !other->CompareTag("Ball")) {
        return;
    }
    // Set before arming and not cleared again, so no later contact can start a second fuse.
    isBoom = true;
    Arm();
}

void MyBomb::Arm() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        // Kinematic, the bomb no longer yields to gravity or to balls hitting it. Such a body
        // still moves by its own velocity, so both velocities are zeroed as well.
        body->setBodyType(engine::RigidbodyType2D::Kinematic);
        body->setVelocity({0.0f, 0.0f});
        body->setAngularVelocity(0.0f);
    }
    if (transform().childCount() > 0) {
        // Only the first child is tinted; without a child, or without a renderer on it, the bomb
        // just swells.
        if (auto* shell = transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>()) {
            std::shared_ptr<engine::Material> glow = shell->material();
            // Both lambdas share ownership of the material, so it lives as long as the tween.
            // SetTarget ties the tween to the bomb, which lets the Kill in OnDestroy find it.
            engine::Tweens::To([glow] { return glow->color(); },
                               [glow](engine::Color c) { glow->setColor(c); }, kArmedColor,
                               kFuseSeconds)
                .SetTarget(gameObject());
        }
    }
    engine::TweenLocalScale(transform(), engine::Vector3{kArmedScale, kArmedScale, kArmedScale},
                            kFuseSeconds);
    Invoke("BombsExplode", kFuseSeconds, [this] { BombsExplode(); });
}

void MyBomb::BombsExplode() {
    // The release comes before Destroy, because a cutter still parented to the bomb would be
    // destroyed with it.
    ReleaseCutters();
    Blast();
    ShowFlash();
    VibratorManager::Trigger(kBlastHaptic);
    engine::Destroy(gameObject());
}

void MyBomb::ReleaseCutters() const {
    engine::Transform* parent = transform().parent();
    for (const engine::Handle<MyCutter>& cutter : myCutters) {
        if (MyCutter* c = cutter.get()) {
            // The cutter joins the bomb's own parent, or the scene root if there is none, and is
            // switched on only after the move. Cutters already gone are skipped.
            c->gameObject().SetParent(parent ? &parent->gameObject() : nullptr, true);
            c->gameObject().SetActive(true);
        }
    }
}

void MyBomb::ShowFlash() const {
    if (engine::GameObject* flash = fx.get()) {
        engine::Transform* parent = transform().parent();
        flash->SetActive(true);
        flash->SetParent(parent ? &parent->gameObject() : nullptr, true);
    }
}

void MyBomb::Blast() const {
    const engine::Vector3 at = transform().position();
    // The circle is tested against colliders, so a large object counts as hit even when its centre
    // lies beyond boomRadius.
    for (engine::Collider2D* hit : engine::Physics2D::OverlapCircleAll({at.x, at.y}, boomRadius)) {
        engine::GameObject& target = hit->gameObject();
        if (target.CompareTag("Ball")) {
            ThrowBallFromBlast(at, target, ballForce);
        } else if (target.CompareTag("ActiveObstacle")) {
            KnockLoose(target);
        }
    }
}

void MyBomb::KnockLoose(engine::GameObject& obstacle) const {
    for (engine::Collider2D* flat : obstacle.GetComponents<engine::Collider2D>()) {
        // Removed at once, not with a deferred Destroy, since the next call puts a 3D collider and
        // body on the same object.
        engine::DestroyImmediate(*flat);
    }
    BlowIntoDebris(obstacle, transform().position(), kDebrisForce, kDebrisLift);
}

void MyBomb::OnDestroy() {
    // Ends tweens still aimed at the bomb, which matters when it is destroyed before the fuse has
    // run out.
    engine::Tweens::Kill(&gameObject());
}
