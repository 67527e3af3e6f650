/*
 * Mirrors the ad manager's readiness onto a button at a fixed frame interval, and does nothing
 * visible when the object has no button.
 */
#include "ads/RewardReady.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void RewardReady::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->setInteractable(false);
    }
}

void RewardReady::Update() {
    // Frames 1 to 90 only raise count; frame 91 finds 90, resets it and polls.
    if (count < kPollFrames) {
        ++count;
        return;
    }
    count = 0;
    const bool ready = BaseAdsManager::INSTANCE().RewardedAdsIsReady();
    if (auto* button = GetComponent<engine::Button>()) {
        button->setInteractable(ready);
    }
}
