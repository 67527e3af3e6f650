#pragma once
// The ad network of the A/B test's variant: the maker's Android ad bridge
// (com.quarlend.admob.overseasadsbridge), reached through the Java bridge. It serves an
// app-open ad (also on every return from the background), a banner, an interstitial on every
// request and a rewarded ad, and lends the cross-promotion module its rewarded-ad provider.
//
// The bridge calls back on its Java threads. There only the analytics ad events are sent and
// the reward is queued on the reward queue (from a copy of the pending reward shared with those
// threads); the start-up completion and the lending of the provider cross to the main thread
// through the main-thread queue. No Java thread touches the manager itself.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/BaseAdsManager.h"
#include "ads/OverSeaAdsCallBack.h"
#include "ads/OverSeaAdsSdkInitCallBack.h"
#include "cross_promotion/core/AdBridge.h"
#include "platform/engine/Handle.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"

class OverseasAdsManager : public BaseAdsManager {
  public:
    static constexpr std::string_view kTypeName = "OverseasAdsManager";
    static constexpr const char* kManagerClass =
        "com.quarlend.admob.overseasadsbridge.OverSeasAdsManager";
    static constexpr const char* kInterstitialClass =
        "com.quarlend.admob.overseasadsbridge.Ads.InterstitialAd";
    static constexpr const char* kRewardedClass =
        "com.quarlend.admob.overseasadsbridge.Ads.RewardedAd";
    static constexpr const char* kBannerClass =
        "com.quarlend.admob.overseasadsbridge.Ads.TemplateAds";
    static constexpr const char* kAppOpenClass =
        "com.quarlend.admob.overseasadsbridge.Ads.AppOpenAd";

    // The manager, from its creation on (also while its component is disabled); empty once it
    // is destroyed.
    static inline engine::Handle<OverseasAdsManager> instance;

    OverseasAdsManager();
    OverseasAdsManager(const OverseasAdsManager& other);

    // Editor values, deployment values of the bridge account.
    std::string appid;
    std::string systemId;
    std::string channelId;
    std::string openScreenId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardId;
    std::string nativeId;  // not passed anywhere

    std::optional<engine::java::JavaClass> admanagerClass;
    std::optional<engine::java::JavaClass> interstitialClass;
    std::optional<engine::java::JavaClass> rewardedClass;
    std::optional<engine::java::JavaClass> bannerClass;
    std::optional<engine::java::JavaClass> splashClass;
    engine::java::JavaObject interstitialObject;
    engine::java::JavaObject rewardedObject;
    engine::java::JavaObject bannerObject;
    engine::java::JavaObject splashObject;  // the app-open unit
    engine::java::JavaObject activity;
    engine::java::JavaObject application;
    bool isSplashInited = false;

    std::string GaSdkName() const override { return "RavoSeasAds"; }
    void Awake() override;
    void InitSDK() override;
    void ShowInterstitial() override;
    void PlayerRewardAds() override;
    bool RewardedAdsIsReady() override;
    void ShowNormalInterstitial() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The ad test panel's buttons.
    void ShowBanner();
    void ShowOpenApp();

    // The rewarded-ad provider lent to the cross-promotion module: a Test reward from the live
    // bridge manager that runs `onSuccess` when it pays; nothing once the manager is gone.
    static void HandleShowRewardAd(CrossPromotion::AdBridge::Action onSuccess);

  private:
    enum class Unit : std::int32_t { AppOpen, Interstitial, Rewarded, Banner };
    struct PendingReward;

    engine::Routine StartBridge();
    void OnSdkInited();
    std::shared_ptr<OverSeaAdsCallBack> MakeAdProxy(Unit unit) const;
    // A request the game makes; a failing bridge call is logged, never thrown at the caller.
    bool CallUnit(const engine::java::JavaObject& unit, const char* method, const char* what);

    std::shared_ptr<PendingReward> pendingReward_;  // shared with the bridge's threads
    std::shared_ptr<OverSeaAdsSdkInitCallBack> initProxy_;
    std::array<std::shared_ptr<OverSeaAdsCallBack>, 4> adProxies_;
};
