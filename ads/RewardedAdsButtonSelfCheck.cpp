/*
 * Copies the ad manager's readiness onto a button, once in Start and then on a timer that Update
 * advances.
 */
#include "ads/RewardedAdsButtonSelfCheck.h"

#include "ads/BaseAdsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void RewardedAdsButtonSelfCheck::Start() {
    // A button set in the editor wins; the lookup only fills an empty handle.
    if (!_adButton) {
        _adButton = GetComponent<engine::Button>();
    }
    Poll();
}

void RewardedAdsButtonSelfCheck::Update() {
    if (!_adButton) {
        engine::Debug::LogWarning("_adButton not detected.");
        return;
    }
    _adButtonInteractCheckTime += engine::Time::deltaTime();
    if (_adButtonInteractCheckTime > _adButtonInteractCheckTimeThreshold) {
        // Restarting from zero drops the overshoot, so a poll at 2.01 s puts the next one more
        // than 2 s later.
        _adButtonInteractCheckTime = 0.0f;
        Poll();
    }
}

void RewardedAdsButtonSelfCheck::Poll() {
    if (engine::Button* button = _adButton.get()) {
        button->setInteractable(BaseAdsManager::INSTANCE().RewardedAdsIsReady());
    }
}
