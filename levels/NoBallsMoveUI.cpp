/*
 * Plays the dialog's entrance while game time stands still. OnEnable stops time and puts each
 * element in its hidden state before its tween starts; OnDisable sets the time scale back to 1,
 * whatever it was before.
 */
#include "levels/NoBallsMoveUI.h"

#include "levels/LevelTweens.h"
#include "platform/engine/Time.h"

namespace {
constexpr float kTweenSeconds = 0.2f;
constexpr float kButtonsDelay = 0.5f;

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    c.a = alpha;
    graphic.setColor(c);
}
}  // namespace

void NoBallsMoveUI::FadeIn(const engine::Handle<engine::Image>& image) {
    if (image) {
        SetAlpha(*image, 0.0f);
        // SetUpdate(true) runs the tween on unscaled time; with the time scale at 0 it would
        // otherwise never advance.
        LevelTweens::Fade(*image, 1.0f, kTweenSeconds).SetUpdate(true);
    }
}

void NoBallsMoveUI::PopIn(const engine::Handle<engine::GameObject>& button) {
    if (button) {
        button->transform().setLocalScale(engine::Vector3::zero());
        LevelTweens::Scale(*button, engine::Vector3::one(), kTweenSeconds)
            .SetDelay(kButtonsDelay)
            .SetUpdate(true);
    }
}

void NoBallsMoveUI::OnEnable() {
    engine::Time::setTimeScale(0.0f);
    FadeIn(title);
    FadeIn(car);
    PopIn(button_left);
    PopIn(button_right);
    if (text) {
        SetAlpha(*text, 0.0f);
        // Text and buttons share the delay: the images fade during the first 0.2 s, the rest
        // appears from 0.5 to 0.7 s.
        LevelTweens::Fade(*text, 1.0f, kTweenSeconds).SetDelay(kButtonsDelay).SetUpdate(true);
    }
}

void NoBallsMoveUI::OnDisable() {
    engine::Time::setTimeScale(1.0f);
}
