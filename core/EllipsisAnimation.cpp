/*
 * Animates a text label by a coroutine that adds a dot per step until a flag, checked once per
 * step, ends it.
 */
#include "core/EllipsisAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/render/TextMesh.h"

void EllipsisAnimation::Start() {
    textComponent = GetComponent<engine::TextMesh>();
    engine::TextMesh* label = textComponent.get();
    if (!label) {
        return;  // nothing to animate
    }
    label->setEnableAutoSizing(false);
    transform().setLocalScale({0.9f, 0.9f, 0.9f});
    StartCoroutine(Dots());
}

engine::Routine EllipsisAnimation::Dots() {
    while (isAnimating_) {
        dots_ += '.';
        if (engine::TextMesh* label = textComponent.get()) {
            label->setText("Building" + dots_);
        }
        co_await engine::WaitForSeconds(animationSpeed);
        // Cleared after the wait, so three dots also stay for a full step: at 0.5 s a cycle takes
        // 1.5 s.
        if (dots_.size() > 2) {
            dots_.clear();
        }
    }
}
