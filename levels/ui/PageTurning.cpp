/*
 * Slides the strip by tweening its own local x to one of two fixed page positions; the buttons are
 * bound to the two turns once, at wake-up.
 */
#include "levels/ui/PageTurning.h"

#include "platform/engine/Delegate.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

void PageTurning::Awake() {
    if (engine::Button* left = leftButton.get()) {
        left->onClick().AddListener(engine::Delegate<void()>::Bind(this, &PageTurning::TrunLeft));
    }
    if (engine::Button* right = rightButton.get()) {
        right->onClick().AddListener(engine::Delegate<void()>::Bind(this, &PageTurning::TurnRight));
    }
}

void PageTurning::SlideTo(float x) {
    // Starts from the current position and replaces only x, so the strip keeps its own y and z.
    engine::Vector3 end = transform().localPosition();
    end.x = x;
    engine::TweenLocalPosition(transform(), end, kSlideSeconds);
}

void PageTurning::TrunLeft() {
    SlideTo(kTrailPageX);
}

void PageTurning::TurnRight() {
    SlideTo(kSkinPageX);
}
