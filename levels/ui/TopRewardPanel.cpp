/*
 * Pops the panel in as one tween sequence, body first and close button after a pause, and
 * broadcasts CloseImage with false on showing and true on hiding. The sequence's target is the
 * game object, which is how OnEnable and OnDestroy find it to kill it. An empty handle just leaves
 * its steps out.
 */
#include "levels/ui/TopRewardPanel.h"

#include "core/MyEventCenter.h"
#include "platform/engine/Debug.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kOvershoot = 1.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kPauseSeconds = 0.5f;

}  // namespace

void TopRewardPanel::Awake() {
    if (engine::Button* close = closeButton.get()) {
        close->onClick().AddListener(engine::Delegate<void()>::Bind(this, &TopRewardPanel::Close));
    }
}

void TopRewardPanel::OnEnable() {
    BroadcastShown(false);
    engine::Tweens::Kill(&gameObject());  // a pop-in still running from the last showing
    engine::GameObject* body = bg.get();
    engine::Button* close = closeButton.get();
    if (body) {
        // Zeroed after the kill, so an old pop-in can't overwrite the starting scale.
        body->transform().setLocalScale(engine::Vector3::zero());
    }
    if (close) {
        close->transform().setLocalScale(engine::Vector3::zero());
    }
    engine::Sequence popIn = engine::Tweens::NewSequence();
    popIn.SetTarget(gameObject());
    if (body) {
        popIn
            .Append(engine::TweenLocalScale(body->transform(), engine::Vector3::one() * kOvershoot,
                                            kGrowSeconds))
            .Append(
                engine::TweenLocalScale(body->transform(), engine::Vector3::one(), kSettleSeconds));
    }
    // With a body, the button starts growing at 0.3 + 0.1 + 0.5 = 0.9 s and settles at 1.3 s;
    // without one it starts at 0.5 s.
    popIn.AppendInterval(kPauseSeconds);
    if (close) {
        popIn
            .Append(engine::TweenLocalScale(close->transform(), engine::Vector3::one() * kOvershoot,
                                            kGrowSeconds))
            .Append(engine::TweenLocalScale(close->transform(), engine::Vector3::one(),
                                            kSettleSeconds));
    }
}

void TopRewardPanel::OnDisable() {
    BroadcastShown(true);
}

void TopRewardPanel::OnDestroy() {
    // Neither Close nor OnDisable kills the sequence, so one may still be pending here.
    engine::Tweens::Kill(&gameObject());
}

void TopRewardPanel::Close() {
    gameObject().SetActive(false);
    BroadcastShown(true);
    engine::Debug::Log("关闭");
}

void TopRewardPanel::BroadcastShown(bool picturesShown) {
    MyEventCenter::Broadcast(MyEventType::CloseImage, picturesShown);
}
