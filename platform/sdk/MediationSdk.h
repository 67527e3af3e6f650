#pragma once
// The ad-mediation SDK as the game sees it: initialisation with the account key, and four ad
// units (app-open, interstitial, rewarded, banner) that load, answer whether they are ready and
// show, each reporting its events to listeners. This stand-in records every call and callback
// in order with its game time and lets tests play the SDK's side: fire any event, deliver the
// callbacks on the main thread (the default), inline, on the SDK's own thread or when pumped,
// make a call throw, leave the initialisation hanging, or answer on its own (SdkAdScript).
//
// Process-wide and lock-protected; callable from any thread. Listeners run outside the lock on
// the delivery's thread, so they must not touch engine objects unless the delivery is the main
// thread. The SDK key is kept for tests to read and is never written to the call log. Call
// Reset() between tests.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/sdk/MediationTypes.h"
#include "platform/sdk/SdkAdScript.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkCallbackDispatcher.h"

namespace engine {

class Runtime;

class MediationSdk {
  public:
    using Listener = std::function<void(const MediationCallback&)>;
    using InitListener = std::function<void()>;
    using SubscriptionId = std::uint64_t;

    static MediationSdk& Instance();

    // ---- what the game calls ----

    bool IsInitialized() const;
    void SetSdkKey(std::string key);
    void InitializeSdk();
    SubscriptionId AddInitializedListener(InitListener listener);
    SubscriptionId Subscribe(MediationAdFormat format, MediationAdEvent event, Listener listener);
    void Unsubscribe(SubscriptionId id);

    void LoadAd(MediationAdFormat format, const std::string& adUnitId);
    bool IsAdReady(MediationAdFormat format, const std::string& adUnitId);
    void ShowAd(MediationAdFormat format, const std::string& adUnitId);
    void CreateBanner(const std::string& adUnitId, MediationBannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);

    // ---- the SDK's side, played by tests ----

    // Initialisation completes: the SDK reports itself initialised and tells its listeners.
    void CompleteInitialization();
    // Delivers one event to the listeners of its unit and event. A Loaded event makes the unit
    // ready and a Displayed one uses it up; a RevenuePaid event also reaches the analytics
    // service's integration (GameAnalyticsSdk::ReportMediationImpression).
    void Fire(MediationCallback callback);
    // Shorthands that fill the ad-info record from the unit.
    void FireEvent(MediationAdFormat format, MediationAdEvent event, const std::string& adUnitId);
    void FireLoadFailed(MediationAdFormat format, const std::string& adUnitId,
                        MediationErrorInfo error);
    void FireRevenue(MediationAdFormat format, const std::string& adUnitId, double revenue,
                     std::string precision);
    MediationAdInfo AdInfoFor(MediationAdFormat format, const std::string& adUnitId) const;

    void SetReady(MediationAdFormat format, const std::string& adUnitId, bool ready);
    // The named call ("InitializeSdk", "LoadAd", "ShowAd", ...) throws std::runtime_error
    // with `message` until StopFailing.
    void FailCalls(std::string call, std::string message);
    void StopFailing(std::string_view call);

    // Answers loads, shows and the initialisation on its own from now on.
    void SetScript(SdkAdScript script);
    void ClearScript();
    // Counts the script's frames in this engine (see SdkCallbackDispatcher::AttachTo).
    void AttachTo(Runtime& runtime);

    void SetDelivery(SdkDelivery delivery) { dispatcher_.SetDelivery(delivery); }
    std::size_t Pump() { return dispatcher_.Pump(); }
    void WaitIdle() { dispatcher_.WaitIdle(); }

    // ---- what happened ----

    SdkCallLog& log() { return log_; }
    std::vector<std::string> CallTexts() const { return log_.Texts(); }
    std::optional<std::string> sdkKey() const;
    bool bannerShown(const std::string& adUnitId) const;
    std::optional<Color> bannerBackground(const std::string& adUnitId) const;
    std::size_t listenerCount() const;

    // Forgets everything scripted, recorded and subscribed; the delivery is the main thread
    // again.
    void Reset();

  private:
    struct Subscription {
        MediationAdFormat format;
        MediationAdEvent event;
        Listener listener;
    };
    struct Banner {
        MediationBannerPosition position = MediationBannerPosition::BottomCenter;
        std::optional<Color> background;
        bool shown = false;
    };
    using UnitKey = std::pair<MediationAdFormat, std::string>;

    MediationSdk() : dispatcher_("MediationSdk", SdkDelivery::MainThread) {}

    void Call(std::string text, std::string_view name);
    void ThrowIfFailing(std::string_view name) const;
    void Deliver(MediationCallback callback);
    void ScriptLoad(MediationAdFormat format, const std::string& adUnitId);
    void ScriptShow(MediationAdFormat format, const std::string& adUnitId, bool ready);

    mutable std::mutex mutex_;
    bool initialized_ = false;
    std::optional<std::string> sdkKey_;
    std::map<SubscriptionId, Subscription> subscriptions_;
    std::map<SubscriptionId, InitListener> initListeners_;
    SubscriptionId nextId_ = 1;
    std::set<UnitKey> ready_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, std::string, std::less<>> failing_;
    std::optional<SdkAdScript> script_;
    SdkCallLog log_;
    SdkCallbackDispatcher dispatcher_;
};

}  // namespace engine
