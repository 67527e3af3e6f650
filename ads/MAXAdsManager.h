#pragma once
// The ad network of the control group and of every player outside the A/B test: the
// ad-mediation SDK with four units. An app-open ad shows once, on its first load; interstitials
// are paced by a cooldown of INTER_ADS seconds of game time; a rewarded grant reaches the game
// on the main thread through the reward queue; the banner at the bottom of the screen shows 5 s
// after each scene load. Loads, displays, clicks and failures go to the analytics service as ad
// events; impression revenue goes to the second analytics SDK ("ad_impression") and to the
// Ravo tracking bridge.
//
// The SDK may call back on any thread: every callback is handed to the main thread first (see
// MainThreadRelay), where it freezes and releases game time and audio, writes the manager's
// state and reports. The SDK key is a deployment setting (DeploymentSettings::kMediationSdkKey)
// and never reaches the log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads/BaseAdsManager.h"
#include "ads/analytics/RavoAnalyticsTypes.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/AnalyticsEvent.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/ui/Text.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class MAXAdsManager : public BaseAdsManager {
  public:
    static constexpr std::string_view kTypeName = "MAXAdsManager";

    MAXAdsManager();
    MAXAdsManager(const MAXAdsManager& other);

    // The mediation account's key, from the deployment settings.
    std::string SDK_KEY_STR;
    // Ad unit ids (editor values).
    std::string openScreenAppId;
    std::string interstitialAdsAppId;
    std::string bannerAppid;
    std::string rewardedAppId;

    bool canOpenAd = true;   // the app-open ad may still show
    bool appopened = false;  // the app-open chance is used up
    bool _startLoopInterstitialAds = false;
    float LoopInterstitialCD = 40.0f;
    float _loopInterstitialTimer = 0.0f;
    std::int32_t retryAttempt = 0;  // load failures, shared by the interstitial and rewarded units
    engine::Handle<engine::Text> debugText;  // shows the last revenue record; may be empty

    std::string GaSdkName() const override { return "applovin"; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void InitSDK() override;
    void ShowInterstitial() override;
    void PlayerRewardAds() override;
    bool RewardedAdsIsReady() override;
    void NotShowOpenAd() override;
    void ShowNormalInterstitial() override;

    // The loads the retry schedules by name.
    void LoadInterstitial();
    void LoadRewardedAd();

    // The load delay after `attempt` failures in a row: 2, 4, 8, 16, 32, then 64 s.
    static float RetryDelaySeconds(std::int32_t attempt);

  private:
    using Handler = void (MAXAdsManager::*)(const engine::MediationCallback&);

    void OnSdkInitialized();
    void Listen(engine::MediationAdFormat format, engine::MediationAdEvent event, Handler handler);

    void InitializeAppOpenAds();
    void OnAppOpenLoaded(const engine::MediationCallback& callback);
    void OnAppOpenLoadFailed(const engine::MediationCallback& callback);
    void OnAppOpenDisplayed(const engine::MediationCallback& callback);
    void OnAppOpenHidden(const engine::MediationCallback& callback);
    void OnAppOpenRevenue(const engine::MediationCallback& callback);

    void InitializeInterstitialAds();
    void OnInterstitialLoaded(const engine::MediationCallback& callback);
    void OnInterstitialLoadFailed(const engine::MediationCallback& callback);
    void OnInterstitialDisplayed(const engine::MediationCallback& callback);
    void OnInterstitialClicked(const engine::MediationCallback& callback);
    void OnInterstitialDisplayFailed(const engine::MediationCallback& callback);
    void OnInterstitialHidden(const engine::MediationCallback& callback);
    void OnInterstitialRevenue(const engine::MediationCallback& callback);

    void InitializeRewardedAds();
    void OnRewardedLoaded(const engine::MediationCallback& callback);
    void OnRewardedLoadFailed(const engine::MediationCallback& callback);
    void OnRewardedDisplayed(const engine::MediationCallback& callback);
    void OnRewardedClicked(const engine::MediationCallback& callback);
    void OnRewardedDisplayFailed(const engine::MediationCallback& callback);
    void OnRewardedReceivedReward(const engine::MediationCallback& callback);
    void OnRewardedHidden(const engine::MediationCallback& callback);
    void OnRewardedRevenue(const engine::MediationCallback& callback);

    void InitializeBannerAds();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void ShowBannerNow();
    void OnBannerLoaded(const engine::MediationCallback& callback);
    void OnBannerLoadFailed(const engine::MediationCallback& callback);
    void OnBannerClicked(const engine::MediationCallback& callback);
    void OnBannerRevenue(const engine::MediationCallback& callback);
    void OnBannerExpandedOrCollapsed(const engine::MediationCallback& callback) {}

    void RetryLoad(std::string name, void (MAXAdsManager::*load)());
    void SendAdEvent(engine::AnalyticsAdAction action, engine::AnalyticsAdType type,
                     const std::string& placement) const;
    static void LogAdInfo(const engine::MediationAdInfo& info);
    void ReportRevenue(const engine::MediationAdInfo& info, std::string_view paidLine,
                       RavoTivra::Analytics::AdFormat format, bool impressionEvent);

    std::vector<engine::MediationSdk::SubscriptionId> subscriptions_;
    bool sceneLoadedHooked_ = false;
};
