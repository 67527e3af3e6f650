#include "levels/ui/PageTurning.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

void PageTurning::Awake() {
    engine::Handle<PageTurning> self(this);
    if (engine::Button* left = leftButton.get()) {
        left->onClick().AddListener([self] {
            if (self) {
                self->TrunLeft();
            }
        });
    }
    if (engine::Button* right = rightButton.get()) {
        right->onClick().AddListener([self] {
            if (self) {
                self->TurnRight();
            }
        });
    }
}

void PageTurning::SlideTo(float x) {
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
