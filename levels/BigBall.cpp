/*
 * Runs a container ball from sleep to burst. Start puts it in its first state, a touch by another
 * ball wakes it, and a triangle starts the burst. The burst has two stages: ActiveAndBreak hides
 * the shell and switches the inner balls on, then SplitIntoSmallBalls frees them after
 * `kSplitDelay` and destroys the shell.
 */
#include "levels/BigBall.h"

#include "core/MyEventCenter.h"
#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "levels/CameraController.h"
#include "levels/ui/BallSkinManager.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace {
constexpr int kBurstClip = 12;
constexpr int kBurstHaptic = 2;
}  // namespace

void BigBall::Awake() {
    // Registered in Awake and removed in OnDestroy with the same pair, so no event reaches a
    // destroyed object.
    MyEventCenter::AddListener(MyEventType::ChangeBallSkin, this, &BigBall::ChangeSkin);
}

void BigBall::OnDestroy() {
    MyEventCenter::RemoveListener(MyEventType::ChangeBallSkin, this, &BigBall::ChangeSkin);
}

void BigBall::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    _collider2D = GetComponent<engine::Collider2D>();
    if (isActive) {
        if (CameraController* camera = CameraController::Instance()) {
            camera->AddBall(gameObject());
        }
        Colour();
    } else if (rb) {
        // A kinematic body ignores gravity and pushes, so a sleeping container hangs in place
        // until Wake makes it dynamic.
        rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (rb) {
        rb->setSimulated(true);
    }
    ChangeSkin();
}

void BigBall::Colour() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->material()->setColor(activeColor);
    }
}

// Swaps only the mesh and leaves the colour alone. The present mesh stays when the manager, its
// data or the entry is missing.
void BigBall::ChangeSkin() {
    const BallSkinManager* skins = BallSkinManager::Instance();
    if (!skins || !skins->ballSkinInfo) {
        return;
    }
    const BallSkinInfo& info = *skins->ballSkinInfo;
    const BallSkinInfo::BallSkinData* skin = info.Entry(info.UsingBallSkinID());
    auto* filter = GetComponent<engine::MeshFilter>();
    if (skin && filter) {
        filter->setSharedMesh(skin->ballMesh);
    }
}

void BigBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (!other) {
        return;
    }
    // Bursts a sleeping container as well as an active one.
    if (other->CompareTag("Triangle")) {
        ActiveAndBreak();
    }
    if ((other->CompareTag("Ball") || other->CompareTag("BigBall")) && !isActive) {
        Wake();
    }
}

void BigBall::Wake() {
    // Set first, so that later touches do not add this object to the camera's list again.
    isActive = true;
    if (CameraController* camera = CameraController::Instance()) {
        camera->AddBall(gameObject());
    }
    Colour();
    if (rb) {
        rb->setBodyType(engine::RigidbodyType2D::Dynamic);
        rb->setSimulated(true);
    }
}

void BigBall::ActiveAndBreak() {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kBurstClip);
    }
    VibratorManager::Trigger(kBurstHaptic);
    if (CameraController* camera = CameraController::Instance()) {
        // A container that burst while asleep was never followed, and the call then finds nothing
        // to remove.
        camera->RemoveBall(gameObject());
    }
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->setEnabled(false);
    }
    // Index 0 is the container's own shape and is left out here and in the split.
    for (int i = gameObject().childCount() - 1; i >= 1; --i) {
        gameObject().child(i)->SetActive(true);
    }
    Invoke("SplitIntoSmallBalls", kSplitDelay, [this] { SplitIntoSmallBalls(); });
}

void BigBall::SplitIntoSmallBalls() {
    if (_collider2D) {
        _collider2D->setEnabled(false);
    }
    engine::GameObject* parent = gameObject().parent();
    // Counting down keeps the remaining indices valid while children leave the list: with four
    // children, 3, 2 and 1 move out and 0 stays.
    for (int i = gameObject().childCount() - 1; i >= 1; --i) {
        gameObject().child(i)->SetParent(parent);
    }
    // Must come after the loop, since destroying the container takes its remaining children with
    // it.
    engine::Destroy(gameObject());
}
