/*
 * Moves one coin along its curve and retires it at the end. Move loads a flight and switches the
 * coin on, Update advances the timer and places the coin, and Land runs the callback and fades the
 * coin out. The timer reaching the duration is what ends a flight, and the object's active flag is
 * what marks the coin as free.
 */
#include "levels/ui/CoinTween.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/math/Color.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"

void CoinTween::Awake() {
    if (!image) {
        image = GetComponent<engine::Image>();
    }
}

void CoinTween::Move(int coinIndex, engine::Vector3 start, engine::Vector3 mid,
                     const engine::Handle<engine::GameObject>& target, float speed,
                     std::function<void()> arrived, float duration) {
    index = coinIndex;
    startPos = start;
    midPos = mid;
    targetTrans = target;
    // If the target is gone before its first reading, the curve ends back at the start and not at
    // the target of an earlier flight.
    lastTargetPos_ = start;
    accelerate = speed;
    onComplete = std::move(arrived);
    tweenDuration = duration;
    gameObject().SetActive(true);
    // The last landing left the coin transparent and at twice its size, so both are reset.
    if (engine::Image* sprite = image.get()) {
        sprite->setColor(engine::Color::white());
    }
    transform().setLocalScale(engine::Vector3::one());
    transform().setPosition(startPos);
    tweenTimer = 0.0f;
}

bool CoinTween::IsIdle() const {
    return !gameObject().activeSelf();
}

float CoinTween::SpeedFactor() const {
    // Coin 0 flies at factor 1.0 and coin 5 at 1.5, which turns a 0.9 second flight into 0.6.
    return accelerate == kSpeedByIndex ? 1.0f + 0.1f * static_cast<float>(index) : accelerate;
}

engine::Vector3 CoinTween::TargetPosition() {
    if (engine::GameObject* target = targetTrans.get()) {
        lastTargetPos_ = target->transform().position();
    }
    return lastTargetPos_;
}

void CoinTween::Update() {
    if (!IsFlying()) {
        return;
    }
    // A zero-length flight lands at once instead of dividing by zero.
    const float t = tweenDuration > 0.0f ? tweenTimer / tweenDuration : 1.0f;
    const float u = 1.0f - t;
    // The three weights add up to 1. Halfway they are 0.25, 0.5 and 0.25.
    transform().setPosition(startPos * (u * u) + midPos * (2.0f * t * u) +
                            TargetPosition() * (t * t));
    // The clamp makes the timer stop exactly on the duration, which IsFlying needs because it
    // compares the two for equality.
    tweenTimer = std::clamp(tweenTimer + engine::Time::deltaTime() * SpeedFactor(), 0.0f,
                            std::max(tweenDuration, 0.0f));
    if (tweenDuration <= 0.0f) {
        tweenTimer = tweenDuration;
    }
    if (!IsFlying()) {
        Land();
    }
}

void CoinTween::Land() {
    // Moved out first: the callback may hand this coin out again.
    std::function<void()> arrived = std::move(onComplete);
    onComplete = nullptr;
    if (arrived) {
        arrived();
    }
    engine::TweenLocalScale(transform(), engine::Vector3::one() * kLandingScale, kLandingSeconds);
    engine::Handle<engine::GameObject> self(&gameObject());
    if (engine::Image* sprite = image.get()) {
        // The coin stays active, and so not idle, until the fade is over. Without an image there
        // is nothing to fade and it goes off at once.
        engine::TweenAlpha(*sprite, 0.0f, kLandingSeconds).OnComplete([self] {
            if (engine::GameObject* coin = self.get()) {
                coin->SetActive(false);
            }
        });
    } else {
        gameObject().SetActive(false);
    }
}
