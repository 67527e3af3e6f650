#pragma once
// The maker's Android ad bridge (com.quarlend.admob.overseasadsbridge) on the fake Java side:
// its manager class, its four ad units and the callback proxies the game hands them. Every
// call is logged by the Java runtime like any other. Tests play the bridge: finish its
// start-up, fire any ad callback, say whether a rewarded ad is ready, or let the bridge answer
// on its own (SdkAdScript: loads fill or fail, a shown rewarded ad exposes and pays or closes).
// The bridge calls back on its own Java thread by default, as on a device; the delivery can
// also be inline, deferred to Pump or the main thread.
//
// One at a time; register it after FakeAndroid (it needs the activity) inside a FakeJavaScope.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/java/FakeJavaRuntime.h"
#include "platform/java/JavaProxy.h"
#include "platform/sdk/SdkAdScript.h"
#include "platform/sdk/SdkDelivery.h"

namespace engine {

class Runtime;

namespace detail {
struct OverseasAdsBridgeState;
}

class FakeOverseasAdsBridge {
  public:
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

    enum class Unit : std::int32_t { AppOpen, Interstitial, Rewarded, Banner };

    explicit FakeOverseasAdsBridge(
        java::FakeJavaRuntime& runtime = java::FakeJavaRuntime::Instance());
    // Waits for the bridge's thread and drops its pending answers.
    ~FakeOverseasAdsBridge();
    FakeOverseasAdsBridge(const FakeOverseasAdsBridge&) = delete;
    FakeOverseasAdsBridge& operator=(const FakeOverseasAdsBridge&) = delete;

    // ---- the bridge's side ----

    // onInitComplete() on the start-up proxy, through the delivery. False while the game has
    // handed no start-up proxy.
    bool CompleteInit();
    // Calls `method` on the unit's ad proxy through the delivery: "onAdLoaded", "onAdExpose",
    // "onAdClick", "onAdDismissed", "onAdClose", or "onAdError" (use FireError). False while the
    // unit has no proxy.
    bool Fire(Unit unit, const std::string& method);
    bool FireError(Unit unit, std::int32_t code, const std::string& message);
    void SetRewardReady(bool ready);
    void SetScript(SdkAdScript script);
    void ClearScript();
    void AttachTo(Runtime& runtime);

    void SetDelivery(SdkDelivery delivery);
    std::size_t Pump();
    // Returns once the bridge's thread has run every callback handed to it.
    void WaitIdle();

    // ---- what the game handed over ----

    std::shared_ptr<java::JavaProxy> initProxy() const;
    std::shared_ptr<java::JavaProxy> adProxy(Unit unit) const;
    java::JavaObject unitObject(Unit unit) const;
    // The position id the unit was last requested with ("" before any request).
    std::string requestedId(Unit unit) const;
    int showCount(Unit unit) const;

    static std::string_view ToText(Unit unit);

  private:
    void DefineManager() const;
    void DefineUnit(Unit unit, const char* className) const;

    java::FakeJavaRuntime* runtime_;
    std::shared_ptr<detail::OverseasAdsBridgeState>
        state_;  // shared with the handlers, which may outlive this object
};

}  // namespace engine
