/*
 * Switches a panel's object on and off, runs its one-shot close action, and starts the two
 * presentation tweens.
 */
#include "core/PanelBase.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

void PanelBase::Open() {
    gameObject().SetActive(true);
}

void PanelBase::Close() {
    gameObject().SetActive(false);
    // The action runs from a copy, so it can assign closeAction without destroying the delegate
    // being executed.
    const Action action = closeAction;
    try {
        action();
    } catch (...) {
        // Still one-shot: a failing action must not run again at the next close.
        closeAction = {};
        throw;
    }
    closeAction = {};
}

void PanelBase::Show(engine::Transform& trans) {
    // Scaled to zero before activation, so it does not flash up at its old size.
    trans.setLocalScale(engine::Vector3::zero());
    trans.gameObject().SetActive(true);
    engine::TweenLocalScale(trans, engine::Vector3::one(), 0.5f).SetEase(engine::Ease::OutBack);
}

void PanelBase::ShowBack(engine::Image& backImage) {
    backImage.setColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::TweenAlpha(backImage, 0.8f, 0.3f);
}
