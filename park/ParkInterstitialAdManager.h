#pragma once
// One interstitial per stretch of park time: `countdownTimeNum` seconds of game time after the
// park opened, or after the last full-screen ad started or ended (the ad manager reports both,
// BaseAdsManager::onFullScreenAdPause), one interstitial is requested; the ad manager applies
// its own pacing. The count restarts with the next full-screen ad.
#include <string_view>

#include "platform/engine/Component.h"

class ParkInterstitialAdManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ParkInterstitialAdManager";

    float countdownTimeNum = 60.0f;

    static float dateTimePark() { return dateTimePark_; }
    static bool canShowInterstitialAd() { return canShowInterstitialAd_; }
    // Restarts the count from now.
    static void UpdateParkCountdownTime();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    static inline float dateTimePark_ = 0.0f;
    static inline bool canShowInterstitialAd_ = false;
};
