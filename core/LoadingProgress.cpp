/*
 * Drives the start-up bar with a chain of tweens, each started when the one before completes,
 * while the fixed step mirrors the fill amount in the label. Completion of the last tween sets the
 * flag that GameInit's loading routine polls. The children are looked up in Awake, so both handles
 * are settled before Start uses them.
 */
#include "core/LoadingProgress.h"

#include "core/CommonTools.h"
#include "core/GameInit.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LoadingProgress::Awake() {
    if (engine::GameObject* bar = gameObject().child(0)) {
        fill_ = bar->GetComponent<engine::Image>();
    }
    if (engine::GameObject* label = gameObject().child(1)) {
        num_ = label->GetComponent<engine::Text>();
    }
}

void LoadingProgress::Start() {
    if (num_) {
        num_->setText("0%");
    }
    // Without a bar image no tween runs and OpenGate is not reached, so the gate then waits for
    // GameInit's own timer.
    if (!fill_) {
        return;
    }
    fill_->setFillAmount(0.0f);
    FillTo(0.3f, 2.0f, [this] {
        FillTo(0.98f, 1.0f, [this] { FillTo(0.99f, 1.5f, [this] { OpenGate(); }); });
    });
}

void LoadingProgress::FillTo(float value, float seconds, std::function<void()> then) {
    engine::Image* image = fill_.get();
    if (!image) {
        return;
    }
    engine::Tweens::To([image] { return image->fillAmount(); },
                       [image](float v) { image->setFillAmount(v); }, value, seconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*image)
        .OnComplete(std::move(then));
}

void LoadingProgress::OpenGate() {
    if (engine::GameObject* root = CommonTools::FindSceneRoot("GameInit")) {
        if (auto* init = root->GetComponent<GameInit>()) {
            init->isNext = true;
        }
    }
}

void LoadingProgress::FixedUpdate() {
    // A fill amount of 0.3 shows as "Loading...30%", replacing the bare "0%" set at the start.
    if (num_ && fill_) {
        num_->setText("Loading..." + engine::Format::N0(fill_->fillAmount() * 100.0f) + "%");
    }
}
