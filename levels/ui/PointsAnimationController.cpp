/*
 * Counts idle time down each frame and restarts the listed hint animations when it runs out.
 * Input, or the public stopAnimation flag, refills the countdown, so the hints need one full
 * unbroken wait.
 */
#include "levels/ui/PointsAnimationController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

// Only one driver is registered at a time: a later Awake replaces the earlier one.
engine::Handle<PointsAnimationController>& Registered() {
    static engine::Handle<PointsAnimationController> instance;
    return instance;
}

}  // namespace

PointsAnimationController* PointsAnimationController::Instance() {
    return Registered().get();
}

void PointsAnimationController::Awake() {
    stopAnimation = false;
    Registered() = this;
}

void PointsAnimationController::Start() {
    // Read in Start, so the first wait uses the length set on the component.
    timeNow = countDownNum;
}

void PointsAnimationController::OnEnable() {
    // The hint pictures sit under holders that stay hidden until the driver runs.
    for (const engine::Handle<engine::TweenAnimation>& hint : animations) {
        if (engine::TweenAnimation* animation = hint.get()) {
            // The parent is switched on, not the animated object itself; a hint without a parent
            // is skipped.
            if (engine::GameObject* holder = animation->gameObject().parent()) {
                holder->SetActive(true);
            }
        }
    }
}

void PointsAnimationController::Update() {
    if (PlayerTouched() || stopAnimation) {
        timeNow = countDownNum;
        return;
    }
    timeNow -= engine::Time::deltaTime();
    if (timeNow < 0.0f) {
        PlayHints();
        timeNow = countDownNum;
    }
}

bool PointsAnimationController::PlayerTouched() {
    // Keys and the mouse count only on the frame they go down, while a resting finger counts on
    // every frame.
    return engine::Input::anyKeyDown() || engine::Input::GetMouseButtonDown(0) ||
           engine::Input::touchCount() > 0;
}

void PointsAnimationController::PlayHints() {
    for (const engine::Handle<engine::TweenAnimation>& hint : animations) {
        if (engine::TweenAnimation* animation = hint.get()) {
            animation->Restart();
        }
    }
}
