/*
 * Drives the ad bridge, a set of Java singletons, from the game. StartBridge fetches the app-open,
 * interstitial and rewarded units and requests the last two; OnSdkInited, run on the main thread
 * once the bridge reports completion, sets up the app-open ad and the banner. Each unit gets a
 * proxy whose handlers send analytics events. For a rewarded ad, PlayerRewardAds stores the game's
 * callback in the shared PendingReward, and the proxy's expose handler moves it to the callback
 * queue. Show requests tolerate a unit that was never obtained.
 */
#include "ads/OverseasAdsManager.h"

#include <exception>
#include <mutex>

#include "ads/MainThreadRelay.h"
#include "ads/ThreadedCallbackManager.h"
#include "platform/engine/Debug.h"
#include "platform/java/CurrentActivity.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace {

using engine::AnalyticsAdAction;
using engine::AnalyticsAdType;
using engine::java::JavaClass;
using engine::java::JavaObject;

// The network name attached to every ad event sent from here.
constexpr std::string_view kSdkName = "RavoSeasAds";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void SendAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string placement) {
    engine::GameAnalyticsSdk::Instance().NewAdEvent(action, type, std::string(kSdkName),
                                                    std::move(placement));
}

// The rewarded unit's events carry the placement of the pending request.
std::string RewardedPlacement() {
    return std::string(BaseAdsManager::PlacementOf(BaseAdsManager::rewardType));
}

}  // namespace

// The pending reward as the bridge's threads see it: copied here on the main thread with every
// request, queued from there when the bridge exposes the ad.
struct OverseasAdsManager::PendingReward {
    std::mutex mutex;
    RewardCallback callback;

    void Set(RewardCallback next) {
        const std::lock_guard lock(mutex);
        callback = std::move(next);
    }
    // Returns a copy, so the caller can queue or run the callback after the lock is released.
    RewardCallback Get() {
        const std::lock_guard lock(mutex);
        return callback;
    }
};

// Shared ownership, because the rewarded proxy's handler also holds the pending reward and may
// still fire after the manager is gone.
OverseasAdsManager::OverseasAdsManager() : pendingReward_(std::make_shared<PendingReward>()) {}

// A copy is a new manager with a bridge of its own to start.
OverseasAdsManager::OverseasAdsManager(const OverseasAdsManager& other)
    : BaseAdsManager(other),
      appid(other.appid),
      systemId(other.systemId),
      channelId(other.channelId),
      openScreenId(other.openScreenId),
      bannerId(other.bannerId),
      interstitialId(other.interstitialId),
      rewardId(other.rewardId),
      nativeId(other.nativeId),
      pendingReward_(std::make_shared<PendingReward>()) {}

// The static HandleShowRewardAd has no manager of its own and finds one through this handle.
void OverseasAdsManager::Awake() {
    engine::Debug::Log("AdManager Awake");
    instance = this;
}

// ---- start-up ----

void OverseasAdsManager::InitSDK() {
    StartCoroutine(StartBridge());
}

// The routine never suspends, so all its steps run in one pass. Their order matters: each unit
// needs its class wrapper and, where used, the activity obtained before it.
engine::Routine OverseasAdsManager::StartBridge() {
    // Any error below ends the start-up here; the engine logs it.
    engine::Debug::Log("overseaSdk init ");
    admanagerClass.emplace(kManagerClass);
    interstitialClass.emplace(kInterstitialClass);
    rewardedClass.emplace(kRewardedClass);
    bannerClass.emplace(kBannerClass);
    splashClass.emplace(kAppOpenClass);
    try {
        activity = engine::java::CurrentActivity();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("OverseasAdsManager: no Android activity: ") +
                                error.what());
    }
    if (activity.IsNull()) {
        engine::Debug::LogError("OverseasAdsManager: the player class has no current activity");
    }
    application = activity.Call<JavaObject>("getApplication");

    const MainThreadRelay<OverseasAdsManager> relay(*this);
    initProxy_ = std::make_shared<OverSeaAdsSdkInitCallBack>();
    // The handler captures the relay and not the manager, because completion may be reported on
    // another thread while OnSdkInited works on the manager's members.
    initProxy_->initComplete = [relay] {
        relay.Run([](OverseasAdsManager& manager) { manager.OnSdkInited(); });
    };
    // Registered before initialisation begins, so a quick completion cannot be missed.
    admanagerClass->CallStatic("SetCallback", initProxy_);
    admanagerClass->CallStatic("InitSdkByActivity", activity, appid, systemId, channelId);

    interstitialObject = interstitialClass->CallStatic<JavaObject>("getInstance");
    rewardedObject = rewardedClass->CallStatic<JavaObject>("getInstance");
    splashObject = splashClass->CallStatic<JavaObject>("getInstance");

    // Only the callback is attached here; the app-open unit gets its activity, position id and
    // first request in OnSdkInited.
    adProxies_[static_cast<std::size_t>(Unit::AppOpen)] = MakeAdProxy(Unit::AppOpen);
    splashObject.Call("SetCallback", adProxies_[static_cast<std::size_t>(Unit::AppOpen)]);

    adProxies_[static_cast<std::size_t>(Unit::Interstitial)] = MakeAdProxy(Unit::Interstitial);
    interstitialObject.Call("Init", activity);
    engine::Debug::Log("interstitialObject Init");
    interstitialObject.Call("SetCallback",
                            adProxies_[static_cast<std::size_t>(Unit::Interstitial)]);
    engine::Debug::Log("interstitialObject SetCallback");
    // Requested after SetCallback so that the load result reaches the proxy. Unlike the app-open
    // ad and the banner, this request does not wait for OnSdkInited.
    interstitialObject.Call("reqInterstitialAd", interstitialId);
    engine::Debug::Log("interstitialObject reqInterstitialAd");

    adProxies_[static_cast<std::size_t>(Unit::Rewarded)] = MakeAdProxy(Unit::Rewarded);
    rewardedObject.Call("Init", activity);
    rewardedObject.Call("SetCallback", adProxies_[static_cast<std::size_t>(Unit::Rewarded)]);
    rewardedObject.Call("reqRewardAd", rewardId);
    co_return;
}

void OverseasAdsManager::OnSdkInited() {
    engine::Debug::Log("SDK Inited");
    splashObject.Call("Init", activity);
    engine::Debug::Log("splashObject,activity");
    splashObject.Call("SetPosId", openScreenId);
    engine::Debug::Log("SetPosId,openScreenId");
    splashObject.Call("reqAppOpenAd");
    engine::Debug::Log("reqAppOpenAd");
    splashObject.Call("resumeReqAppOpenAd");
    // Set only after the unit has its activity and position id; until then OnApplicationPause
    // leaves the app-open ad alone.
    isSplashInited = true;

    adProxies_[static_cast<std::size_t>(Unit::Banner)] = MakeAdProxy(Unit::Banner);
    bannerObject = bannerClass->CallStatic<JavaObject>("getInstance");
    engine::Debug::Log("banner getInstance");
    bannerObject.Call("Init", activity);
    engine::Debug::Log("banner Init");
    bannerObject.Call("SetCallback", adProxies_[static_cast<std::size_t>(Unit::Banner)]);
    engine::Debug::Log("banner SetCallback");
    bannerObject.Call("reqTemplateAd", bannerId);
    engine::Debug::Log("banner reqTemplateAd");
}

// What each unit's proxy does on the bridge's thread. It captures no manager: only the
// analytics service, the log, the reward queue and the shared pending reward.
std::shared_ptr<OverSeaAdsCallBack> OverseasAdsManager::MakeAdProxy(Unit unit) const {
    auto proxy = std::make_shared<OverSeaAdsCallBack>();
    const bool rewarded = unit == Unit::Rewarded;
    // These defaults are the app-open unit's values, which is why its case below changes nothing.
    AnalyticsAdType type = AnalyticsAdType::Video;
    std::string placement = "OpenApp";
    switch (unit) {
        case Unit::AppOpen:
            break;
        case Unit::Interstitial:
            type = AnalyticsAdType::Interstitial;
            placement = "Interstitial";
            break;
        case Unit::Rewarded:
            // The placement stays at its default here because placementNow ignores it for the
            // rewarded unit.
            type = AnalyticsAdType::RewardedVideo;
            break;
        case Unit::Banner:
            type = AnalyticsAdType::Banner;
            placement = "Banner";
            break;
    }
    // One proxy serves many requests, so the rewarded placement is looked up at each event, while
    // the other units keep the fixed name copied into the lambda.
    const auto placementNow = [rewarded, placement] {
        return rewarded ? RewardedPlacement() : placement;
    };
    // Each rewarded load installs the cross-promotion handler again, so that module gets a way to
    // show an ad only once one has loaded.
    proxy->AdLoadCallBack = [rewarded, type, placementNow] {
        if (rewarded) {
            // The module's hook is main-thread state.
            RunOnMainThread([] {
                CrossPromotion::AdBridge::ConfigureShowRewardAd(
                    CrossPromotion::AdBridge::ShowRewardAdHandler::Function(
                        &OverseasAdsManager::HandleShowRewardAd));
            });
        }
        SendAdEvent(AnalyticsAdAction::Loaded, type, placementNow());
    };
    // Null for the other units, so their expose events are reported but queue no reward.
    std::shared_ptr<PendingReward> pending = rewarded ? pendingReward_ : nullptr;
    proxy->adExposeCallBack = [type, placementNow, pending] {
        SendAdEvent(AnalyticsAdAction::Show, type, placementNow());
        if (pending) {
            // The reward is taken at expose time and handed to the queue instead of being run on
            // the bridge's thread.
            ThreadedCallbackManager::AddCallback(pending->Get());
        }
    };
    proxy->AdClickCallBack = [type, placementNow] {
        SendAdEvent(AnalyticsAdAction::Clicked, type, placementNow());
        engine::Debug::Log("AdClick");
    };
    proxy->AdDismissedCallBack = [] { engine::Debug::Log("AdDismissed"); };
    // Any error the bridge reports is counted as a failed show; its code and message are not
    // forwarded.
    proxy->adErrorCallBack = [type, placementNow](std::int32_t, const std::string&) {
        SendAdEvent(AnalyticsAdAction::FailedShow, type, placementNow());
    };
    return proxy;
}

// ---- requests ----

bool OverseasAdsManager::CallUnit(const JavaObject& unit, const char* method, const char* what) {
    if (unit.IsNull()) {
        engine::Debug::LogWarningf("OverseasAdsManager: no {} unit (the bridge did not start)",
                                   what);
        return false;
    }
    try {
        unit.Call(method);
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, std::string("OverseasAdsManager ") + method);
        return false;
    }
}

void OverseasAdsManager::ShowNormalInterstitial() {
    engine::Debug::Log("InterstitialAdActivity ShowNormalInterstitial");
    ShowInterstitial();
}

void OverseasAdsManager::ShowInterstitial() {
    engine::Debug::Log("InterstitialAdActivity Show Intersitial");
    CallUnit(interstitialObject, "showInterstitialAd", "interstitial");
}

// A missing unit or a failing call counts as not ready, so callers need no error handling of their
// own.
bool OverseasAdsManager::RewardedAdsIsReady() {
    if (rewardedObject.IsNull()) {
        return false;
    }
    try {
        return rewardedObject.Call<bool>("isReady");
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, "OverseasAdsManager isReady");
        return false;
    }
}

void OverseasAdsManager::PlayerRewardAds() {
    // Stored before the show call, because the expose event can arrive on another thread before
    // that call returns and must find this request's callback.
    pendingReward_->Set(rewardCallback());
    CallUnit(rewardedObject, "showRewardAd", "rewarded");
}

// Adapts the module's request to the normal rewarded path under RewardType::Test. If the manager
// no longer exists, the request is dropped and onSuccess is not called.
void OverseasAdsManager::HandleShowRewardAd(CrossPromotion::AdBridge::Action onSuccess) {
    OverseasAdsManager* manager = instance.get();
    if (!manager) {
        return;
    }
    manager->ShowRewardAds(RewardType::Test, RewardCallback([onSuccess = std::move(onSuccess)] {
                               // The module may pass an empty action, so it is tested when the
                               // reward runs.
                               if (onSuccess) {
                                   onSuccess();
                               }
                           }));
}

// ---- the test panel and the app's lifecycle ----

void OverseasAdsManager::ShowBanner() {
    engine::Debug::Log("TemplateAdActivity  Show Banner");
    if (!bannerObject.IsNull()) {
        // Showing the banner means requesting the template ad again with the same id as at
        // start-up.
        bannerObject.Call("reqTemplateAd", bannerId);
    }
    // The object is converted to text only when it exists; otherwise the line ends after the fixed
    // text.
    engine::Debug::Log("TemplateAdActivity  Show Banner1  end" +
                       (bannerObject.IsNull() ? std::string() : bannerObject.ToString()));
}

void OverseasAdsManager::ShowOpenApp() {
    engine::Debug::Log("AppOpenAdActivity Show  Open App");
    if (splashObject.IsNull()) {
        engine::Debug::Log("AppOpenAdActivity is null");
        return;
    }
    engine::Debug::Log("AppOpenAdActivity splashObject != null");
    splashObject.Call("resumeShowAppOpenAd");
    engine::Debug::Log("AppOpenAdActivity resumeShowAppOpenAd");
}

void OverseasAdsManager::OnApplicationPause(bool paused) {
    engine::Debug::Log(std::string("AppOpenAdActivity Resume: ") + TrueFalse(paused));
    // Acts only on the return to the foreground. A non-null unit is not enough: StartBridge
    // fetches it before the SDK finishes, so on a resume between the two the flag is still false
    // and no ad is requested.
    if (!paused && !splashObject.IsNull() && isSplashInited) {
        splashObject.Call("resumeShowAppOpenAd");
    }
}

// Logs only; the app-open ad is triggered by the pause event, so a focus change does not request
// it a second time.
void OverseasAdsManager::OnApplicationFocus(bool focused) {
    engine::Debug::Log(std::string("AppOpenAdActivity Focus: ") + TrueFalse(focused));
}
