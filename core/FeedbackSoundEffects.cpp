#include "core/FeedbackSoundEffects.h"

#include <array>

#include "core/CountdownTimer.h"
#include "core/SFXManager.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"

namespace {

// A step plays when the share is above `share` and the record is still below `below`; the
// record then moves past that step. Checked from the highest step down, so a big jump plays
// only the highest step that applies. The share is compared in double precision, as stored
// shares such as 0.8f lie just above their decimal bound.
struct Rule {
    double share;
    double below;
    int step;
    float record;
};
constexpr std::array<Rule, 5> kRules = {{
    {0.95, 1.0, 4, std::numeric_limits<float>::max()},
    {0.8, 0.95, 3, 0.96f},
    {0.5, 0.8, 2, 0.81f},
    {0.25, 0.5, 1, 0.51f},
    {0.1, 0.25, 0, 0.26f},
}};

constexpr float kFadeDelay = 0.56f;
constexpr float kFadeSeconds = 0.24f;

}  // namespace

void FeedbackSoundEffects::StartCheck(float percentage) {
    RecordedPercentage = percentage;
    if (!canCheck) {
        return;
    }
    CountdownTimer* timers = CountdownTimer::Instance();
    if (!timers) {
        return;
    }
    canCheck = false;
    // A refused timer would leave the praise pending for the rest of the level; stay idle so
    // the next report tries again.
    if (!timers->StartTimer(ckeckTime,
                            CountdownTimer::Action::Bind(this, &FeedbackSoundEffects::Check))) {
        canCheck = true;
    }
}

void FeedbackSoundEffects::Check() {
    canCheck = true;
    const double share = RecordedPercentage;
    for (const Rule& rule : kRules) {
        if (share > rule.share && maxRecordNum < rule.below) {
            maxRecordNum = rule.record;
            PlayStep(rule.step);
            return;
        }
    }
}

void FeedbackSoundEffects::PlayStep(int step) {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(FirstStepClip + step);
    }
    engine::Image* picture = image.get();
    if (!picture) {
        return;
    }
    if (auto* animation = picture->GetComponent<engine::TweenAnimation>()) {
        animation->Restart();
    }
    // A shorter picture list (editor content) keeps the picture it has.
    if (static_cast<std::size_t>(step) < imageSpriteArray.size()) {
        picture->setSprite(imageSpriteArray[static_cast<std::size_t>(step)]);
    }
    engine::Color color = picture->color();
    color.a = 1.0f;
    picture->setColor(color);
    if (CountdownTimer* timers = CountdownTimer::Instance()) {
        timers->StartTimer(kFadeDelay,
                           CountdownTimer::Action::Bind(this, &FeedbackSoundEffects::FadePicture));
    }
}

void FeedbackSoundEffects::FadePicture() {
    if (engine::Image* picture = image.get()) {
        engine::TweenAlpha(*picture, 0.0f, kFadeSeconds);
    }
}
