/*
 * Plays out a broken joint on timers. The break disables the weld and sounds the snap at once;
 * after 1 second Close shrinks the linked object and the joint's own object, destroying both about
 * 0.8 seconds later. At 1.7 seconds DestoryAllPlank shrinks the rest of the chain.
 */
#include "levels/gadgets/MyJoint.h"

#include "core/SFXManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/tween/TransformTweens.h"

namespace {

constexpr float kCloseDelay = 1.0f;
// Has to stay below kCloseDelay + kShrinkSeconds = 1.8: DestoryAllPlank finds the chain through
// this joint's transform, and Close has the joint destroyed at about that time.
constexpr float kChainDelay = 1.7f;
constexpr float kShrinkSeconds = 0.8f;
constexpr int kSnapClip = 2;

}  // namespace

void MyJoint::Awake() {
    fixedJoint_ = GetComponent<engine::FixedJoint2D>();
}

void MyJoint::OnJointBreak2D(engine::Joint2D& /*joint*/) {
    if (engine::FixedJoint2D* weld = fixedJoint_.get()) {
        weld->setEnabled(false);
    }
    Invoke("Close", kCloseDelay, [this] { Close(); });
    Invoke("DestoryAllPlank", kChainDelay, [this] { DestoryAllPlank(); });
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kSnapClip);
    }
}

void MyJoint::Close() {
    if (engine::GameObject* held = linkObject.get()) {
        ShrinkAndDestroy(*held);
    }
    ShrinkAndDestroy(gameObject());
}

void MyJoint::DestoryAllPlank() {
    const engine::Transform* chain = transform().parent();
    if (!chain) {
        return;
    }
    // Covers the direct children of the joint's parent and only scales them to zero; they are not
    // destroyed here.
    for (int i = 0; i < chain->childCount(); ++i) {
        engine::TweenLocalScale(*chain->GetChild(i), engine::Vector3{0.0f, 0.0f, 0.0f},
                                kShrinkSeconds);
    }
}

void MyJoint::ShrinkAndDestroy(engine::GameObject& object) {
    engine::TweenLocalScale(object.transform(), engine::Vector3{0.0f, 0.0f, 0.0f}, kShrinkSeconds)
        .OnComplete([gone = engine::Handle<engine::GameObject>(&object)] {
            // The object may have been destroyed by something else during the 0.8 seconds, so the
            // handle is checked first.
            if (gone) {
                engine::Destroy(*gone);
            }
        });
}
