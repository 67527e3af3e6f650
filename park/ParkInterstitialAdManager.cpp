/*
 * Runs the count on two static values, a start time and a flag that one request is still due.
 * Start and the ad manager's pause event set both; Update spends the flag.
 */
#include "park/ParkInterstitialAdManager.h"

#include <cmath>

#include "ads/BaseAdsManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Time.h"

namespace {

float GameTimeNow() {
    return engine::Time::time();
}

// Builds an equal delegate each time, so the removal in OnDisable matches what OnEnable added.
engine::Delegate<void()> Restart() {
    return engine::Delegate<void()>::Function(&ParkInterstitialAdManager::UpdateParkCountdownTime);
}

}  // namespace

void ParkInterstitialAdManager::UpdateParkCountdownTime() {
    canShowInterstitialAd_ = true;
    dateTimePark_ = GameTimeNow();
}

void ParkInterstitialAdManager::OnEnable() {
    BaseAdsManager::onFullScreenAdPause += Restart();
}

void ParkInterstitialAdManager::OnDisable() {
    BaseAdsManager::onFullScreenAdPause -= Restart();
}

void ParkInterstitialAdManager::Start() {
    UpdateParkCountdownTime();
}

void ParkInterstitialAdManager::Update() {
    if (canShowInterstitialAd_ && std::abs(dateTimePark_ - GameTimeNow()) > countdownTimeNum) {
        // Cleared before the request, so a restart raised during the call is not overwritten.
        canShowInterstitialAd_ = false;
        BaseAdsManager::INSTANCE().ShowNormalInterstitial();
    }
}
