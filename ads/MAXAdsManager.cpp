/*
 * Drives app-open, interstitial, rewarded and banner ads through the mediation SDK. InitSDK starts
 * the SDK, and OnSdkInitialized then subscribes the handlers of each format and requests the first
 * ads. SDK events reach the handlers through MainThreadRelay; they stop and reset time around a
 * full-screen ad, send analytics and request the next ad, so loading runs on from event to event.
 * Update feeds the timer that ShowNormalInterstitial checks, and a granted reward sets that timer
 * back. Subscription ids collect in subscriptions_ until OnDestroy returns them.
 */
#include "ads/MAXAdsManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdTimerOverlay.h"
#include "ads/MainThreadRelay.h"
#include "ads/ThreadedCallbackManager.h"
#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "core/DelayProcessor.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Time.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace {

using engine::AnalyticsAdAction;
using engine::AnalyticsAdType;
using engine::MediationAdEvent;
using engine::MediationAdFormat;
using engine::MediationCallback;
using RavoTivra::Analytics::AdFormat;

constexpr float kBannerDelaySeconds = 5.0f;
constexpr std::int32_t kMaxRetryExponent = 6;

engine::MediationSdk& Sdk() {
    return engine::MediationSdk::Instance();
}

// Can be null, so callers test the result before they report to it.
AdTimerOverlay* Overlay() {
    return AdTimerOverlay::instance.get();
}

}  // namespace

// The key is read once, at construction; a later change of the setting does not reach this
// manager.
MAXAdsManager::MAXAdsManager()
    : SDK_KEY_STR(
          engine::DeploymentSettings::GetOrEmpty(engine::DeploymentSettings::kMediationSdkKey)) {}

// A copy is a new manager: it makes its own subscriptions when it starts.
MAXAdsManager::MAXAdsManager(const MAXAdsManager& other)
    : BaseAdsManager(other),
      SDK_KEY_STR(other.SDK_KEY_STR),
      openScreenAppId(other.openScreenAppId),
      interstitialAdsAppId(other.interstitialAdsAppId),
      bannerAppid(other.bannerAppid),
      rewardedAppId(other.rewardedAppId),
      canOpenAd(other.canOpenAd),
      appopened(other.appopened),
      LoopInterstitialCD(other.LoopInterstitialCD),
      debugText(other.debugText) {}

// ---- start-up ----

void MAXAdsManager::Start() {
    BaseAdsManager::Start();
    if (&INSTANCE() != this) {
        return;  // another manager holds the instance; this one is on its way out
    }
    // Reached only by the manager that holds the instance, so a duplicate adds no second
    // subscription.
    engine::GameAnalyticsSdk::Instance().SubscribeMediationImpressions();
}

void MAXAdsManager::OnDestroy() {
    // Covers the ids from both InitSDK and Listen, so the SDK keeps no handler of a destroyed
    // manager.
    for (const auto id : subscriptions_) {
        Sdk().Unsubscribe(id);
    }
    subscriptions_.clear();
}

void MAXAdsManager::InitSDK() {
    engine::MediationSdk& sdk = Sdk();
    // Once the SDK is initialised, a further call adds no second listener.
    if (sdk.IsInitialized()) {
        return;
    }
    const MainThreadRelay<MAXAdsManager> relay(*this);
    // Registered before InitializeSdk is called, so the signal cannot come before there is a
    // listener for it.
    subscriptions_.push_back(sdk.AddInitializedListener(
        [relay] { relay.Run([](MAXAdsManager& manager) { manager.OnSdkInitialized(); }); }));
    // A missing key is only logged; initialisation goes ahead all the same.
    if (SDK_KEY_STR.empty()) {
        engine::Debug::LogWarningf("{}: no mediation SDK key in the deployment settings ({})",
                                   kTypeName, engine::DeploymentSettings::kMediationSdkKey);
    }
    sdk.SetSdkKey(SDK_KEY_STR);
    sdk.InitializeSdk();
}

void MAXAdsManager::OnSdkInitialized() {
    engine::Debug::Log(GaSdkName() + " SDK Init Success!");
    InitializeAppOpenAds();
    InitializeInterstitialAds();
    // Update counts only once the flag below is set, so the first interstitial interval runs from
    // the SDK's initialisation, not from the launch of the app.
    _loopInterstitialTimer = 0.0f;
    _startLoopInterstitialAds = true;
    InitializeRewardedAds();
    InitializeBannerAds();
    // The continuation runs on the SDK's thread: it touches nothing but that SDK and the log.
    engine::EventAnalyticsSdk::Instance().CheckAndFixDependencies(
        [](engine::EventAnalyticsSdk::DependencyStatus status) {
            engine::EventAnalyticsSdk& events = engine::EventAnalyticsSdk::Instance();
            if (status == engine::EventAnalyticsSdk::DependencyStatus::Available) {
                events.DefaultApp();
                return;
            }
            engine::Debug::LogErrorf("Could not resolve all analytics dependencies: {}",
                                     engine::EventAnalyticsSdk::ToText(status));
        });
}

// Every ad event handler is subscribed through here: the relay takes the call to the main thread,
// and the id is kept so that OnDestroy can end the subscription. A direct Subscribe would miss
// both.
void MAXAdsManager::Listen(MediationAdFormat format, MediationAdEvent event, Handler handler) {
    const MainThreadRelay<MAXAdsManager> relay(*this);
    subscriptions_.push_back(Sdk().Subscribe(format, event, relay.Bind(handler)));
}

// ---- app-open ----

void MAXAdsManager::InitializeAppOpenAds() {
    Listen(MediationAdFormat::AppOpen, MediationAdEvent::Loaded, &MAXAdsManager::OnAppOpenLoaded);
    Listen(MediationAdFormat::AppOpen, MediationAdEvent::LoadFailed,
           &MAXAdsManager::OnAppOpenLoadFailed);
    Listen(MediationAdFormat::AppOpen, MediationAdEvent::Hidden, &MAXAdsManager::OnAppOpenHidden);
    Listen(MediationAdFormat::AppOpen, MediationAdEvent::Displayed,
           &MAXAdsManager::OnAppOpenDisplayed);
    Listen(MediationAdFormat::AppOpen, MediationAdEvent::RevenuePaid,
           &MAXAdsManager::OnAppOpenRevenue);
    // Requested last, when the handlers are in place, so the outcome of this first load is not
    // missed. The interstitial and rewarded set-ups keep the same order.
    Sdk().LoadAd(MediationAdFormat::AppOpen, openScreenAppId);
}

void MAXAdsManager::OnAppOpenLoaded(const MediationCallback& callback) {
    LogAdInfo(callback.adInfo);
    engine::Debug::Log("App Open Show");
    // Meant for the first ad that loads: NotShowOpenAd below clears canOpenAd whether or not an ad
    // was shown, so the reload after each hide shows nothing unless the flag is set again.
    if (canOpenAd && Sdk().IsAdReady(MediationAdFormat::AppOpen, openScreenAppId)) {
        Sdk().ShowAd(MediationAdFormat::AppOpen, openScreenAppId);
        SendAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::Interstitial, "OpenApp");
    }
    NotShowOpenAd();
}

void MAXAdsManager::OnAppOpenLoadFailed(const MediationCallback& callback) {
    // A failed app-open load is reported but not repeated from here; only interstitial and
    // rewarded loads go through RetryLoad.
    SendAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::Interstitial, "OpenApp");
}

void MAXAdsManager::OnAppOpenDisplayed(const MediationCallback& callback) {
    // Paired with ResetTime in the hidden handler; the interstitial and rewarded handlers keep the
    // same pair, so a change to one side needs the other.
    StopTime();
}

void MAXAdsManager::OnAppOpenHidden(const MediationCallback& callback) {
    ResetTime();
    // A shown ad is used up, so the next one is requested as soon as this one closes.
    Sdk().LoadAd(MediationAdFormat::AppOpen, openScreenAppId);
}

void MAXAdsManager::OnAppOpenRevenue(const MediationCallback& callback) {
    // The false leaves out the ad_impression event; app-open revenue still reaches the debug label
    // and the Ravo analytics.
    ReportRevenue(callback.adInfo, "AppOpen ad revenue paid", AdFormat::AppOpen, false);
}

void MAXAdsManager::NotShowOpenAd() {
    canOpenAd = false;
    appopened = true;
}

// ---- interstitial ----

void MAXAdsManager::InitializeInterstitialAds() {
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::Loaded,
           &MAXAdsManager::OnInterstitialLoaded);
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::LoadFailed,
           &MAXAdsManager::OnInterstitialLoadFailed);
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::Displayed,
           &MAXAdsManager::OnInterstitialDisplayed);
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::Clicked,
           &MAXAdsManager::OnInterstitialClicked);
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::Hidden,
           &MAXAdsManager::OnInterstitialHidden);
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::DisplayFailed,
           &MAXAdsManager::OnInterstitialDisplayFailed);
    Listen(MediationAdFormat::Interstitial, MediationAdEvent::RevenuePaid,
           &MAXAdsManager::OnInterstitialRevenue);
    LoadInterstitial();
}

void MAXAdsManager::LoadInterstitial() {
    Sdk().LoadAd(MediationAdFormat::Interstitial, interstitialAdsAppId);
}

void MAXAdsManager::OnInterstitialLoaded(const MediationCallback& callback) {
    LogAdInfo(callback.adInfo);
    engine::Debug::Log("开始加载插页广告");
    // The next failure starts again at the shortest delay.
    retryAttempt = 0;
}

void MAXAdsManager::OnInterstitialLoadFailed(const MediationCallback& callback) {
    engine::Debug::Log("加载插页广告失败" + callback.error.message);
    // Load failures back off before the next request, so a device without a connection does not
    // ask for ads without pause.
    RetryLoad("LoadInterstitial", &MAXAdsManager::LoadInterstitial);
    SendAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::Interstitial, "Interstitial");
}

void MAXAdsManager::OnInterstitialDisplayed(const MediationCallback& callback) {
    StopTime();
    SendAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::Interstitial, "Interstitial");
}

void MAXAdsManager::OnInterstitialClicked(const MediationCallback& callback) {
    SendAdEvent(AnalyticsAdAction::Clicked, AnalyticsAdType::Interstitial, "Interstitial");
}

void MAXAdsManager::OnInterstitialDisplayFailed(const MediationCallback& callback) {
    engine::Debug::Log("播放插页广告失败" + callback.error.code);
    SendAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::Interstitial, "Interstitial");
    // The ad failed to show, not to load, so a new one is requested at once, without the back-off
    // of RetryLoad.
    LoadInterstitial();
}

void MAXAdsManager::OnInterstitialHidden(const MediationCallback& callback) {
    engine::Debug::Log("关闭插页广告");
    ResetTime();
    LoadInterstitial();
    // Listeners run last, after ResetTime and the request for the next ad.
    onCloseInterstitial.Invoke();
}

void MAXAdsManager::OnInterstitialRevenue(const MediationCallback& callback) {
    ReportRevenue(callback.adInfo, "Interstitial ad revenue paid", AdFormat::Interstitial, true);
}

void MAXAdsManager::ShowInterstitial() {
    // The outcome comes back as an event, Displayed or DisplayFailed, and the analytics are sent
    // from those handlers.
    Sdk().ShowAd(MediationAdFormat::Interstitial, interstitialAdsAppId);
}

// ---- pacing ----

void MAXAdsManager::Update() {
    BaseAdsManager::Update();
    if (!_startLoopInterstitialAds) {
        return;
    }
    // When the configured interval changes, the time counted so far is dropped: going from 60 to
    // 90 after 50 s means waiting a full 90 s more.
    if (LoopInterstitialCD != INTER_ADS) {
        LoopInterstitialCD = INTER_ADS;
        _loopInterstitialTimer = 0.0f;
    }
    _loopInterstitialTimer += engine::Time::deltaTime();
}

void MAXAdsManager::ShowNormalInterstitial() {
    // Callers may ask at any moment; a call that comes too early does nothing. The comparison is
    // strict, so with an interval of 30 a timer at exactly 30 still waits.
    if (!(LoopInterstitialCD < _loopInterstitialTimer)) {
        return;
    }
    // The interval restarts with the request, before the SDK has reported whether an ad came up.
    _loopInterstitialTimer = 0.0f;
    ShowInterstitial();
    if (AdTimerOverlay* overlay = Overlay()) {
        overlay->setInterTime();
    }
}

// ---- rewarded ----

void MAXAdsManager::InitializeRewardedAds() {
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::Loaded, &MAXAdsManager::OnRewardedLoaded);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::LoadFailed,
           &MAXAdsManager::OnRewardedLoadFailed);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::Displayed,
           &MAXAdsManager::OnRewardedDisplayed);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::Clicked,
           &MAXAdsManager::OnRewardedClicked);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::RevenuePaid,
           &MAXAdsManager::OnRewardedRevenue);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::Hidden, &MAXAdsManager::OnRewardedHidden);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::DisplayFailed,
           &MAXAdsManager::OnRewardedDisplayFailed);
    Listen(MediationAdFormat::Rewarded, MediationAdEvent::ReceivedReward,
           &MAXAdsManager::OnRewardedReceivedReward);
    LoadRewardedAd();
}

void MAXAdsManager::LoadRewardedAd() {
    Sdk().LoadAd(MediationAdFormat::Rewarded, rewardedAppId);
}

bool MAXAdsManager::RewardedAdsIsReady() {
    engine::Debug::Log("Reward PlacementId:" + rewardedAppId);
    return Sdk().IsAdReady(MediationAdFormat::Rewarded, rewardedAppId);
}

void MAXAdsManager::PlayerRewardAds() {
    // Taken once, before the ad is shown, so the log line below gives the state that decided the
    // outcome, not the one after ShowAd.
    const bool ready = Sdk().IsAdReady(MediationAdFormat::Rewarded, rewardedAppId);
    if (ready) {
        Sdk().ShowAd(MediationAdFormat::Rewarded, rewardedAppId);
        engine::SocialSdk::Instance().LogAppEvent("Ad_show");
        engine::EventAnalyticsSdk::Instance().LogEvent("Ad_show");
    }
    const std::string kind(RewardTypeName(rewardType));
    engine::Debug::Log(std::string("Reward is Loaded? :") + (ready ? "True" : "False") + " " +
                       kind);
    engine::Debug::Log("Show reward ads success!" + kind);
}

void MAXAdsManager::OnRewardedLoaded(const MediationCallback& callback) {
    LogAdInfo(callback.adInfo);
    retryAttempt = 0;
}

void MAXAdsManager::OnRewardedLoadFailed(const MediationCallback& callback) {
    // Waits through the same back-off as a failed interstitial load; OnRewardedLoaded ends the
    // series.
    RetryLoad("LoadRewardedAd", &MAXAdsManager::LoadRewardedAd);
}

void MAXAdsManager::OnRewardedDisplayed(const MediationCallback& callback) {
    StopTime();
    SendAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::RewardedVideo,
                GetGAPlacementByRewardType());
}

void MAXAdsManager::OnRewardedClicked(const MediationCallback& callback) {
    SendAdEvent(AnalyticsAdAction::Clicked, AnalyticsAdType::RewardedVideo,
                GetGAPlacementByRewardType());
}

void MAXAdsManager::OnRewardedDisplayFailed(const MediationCallback& callback) {
    SendAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::RewardedVideo,
                GetGAPlacementByRewardType());
    // As with interstitials, a failed showing is followed by a new load at once.
    LoadRewardedAd();
}

void MAXAdsManager::OnRewardedReceivedReward(const MediationCallback& callback) {
    // The pending kind goes back to Null with the grant, so a repeated grant of one ad pays
    // nothing more.
    if (rewardType != RewardType::Null) {
        // Handed over while the kind is still pending. The clearing below must stay behind this
        // test, or no grant would get through.
        ThreadedCallbackManager::AddCallback(rewardCallback());
    }
    // A watched rewarded ad restarts the interstitial interval too, so that an interstitial does
    // not follow right behind it.
    _loopInterstitialTimer = 0.0f;
    rewardType = RewardType::Null;
}

void MAXAdsManager::OnRewardedHidden(const MediationCallback& callback) {
    // Undoes the StopTime of OnRewardedDisplayed. This happens on closing, whether or not a reward
    // was granted.
    ResetTime();
    LoadRewardedAd();
}

void MAXAdsManager::OnRewardedRevenue(const MediationCallback& callback) {
    ReportRevenue(callback.adInfo, "Rewarded ad revenue paid", AdFormat::Rewarded, true);
}

// ---- banner ----

void MAXAdsManager::InitializeBannerAds() {
    Sdk().CreateBanner(bannerAppid, engine::MediationBannerPosition::BottomCenter);
    Sdk().SetBannerBackgroundColor(bannerAppid, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    Listen(MediationAdFormat::Banner, MediationAdEvent::Loaded, &MAXAdsManager::OnBannerLoaded);
    Listen(MediationAdFormat::Banner, MediationAdEvent::LoadFailed,
           &MAXAdsManager::OnBannerLoadFailed);
    Listen(MediationAdFormat::Banner, MediationAdEvent::Clicked, &MAXAdsManager::OnBannerClicked);
    Listen(MediationAdFormat::Banner, MediationAdEvent::RevenuePaid,
           &MAXAdsManager::OnBannerRevenue);
    Listen(MediationAdFormat::Banner, MediationAdEvent::Expanded,
           &MAXAdsManager::OnBannerExpandedOrCollapsed);
    Listen(MediationAdFormat::Banner, MediationAdEvent::Collapsed,
           &MAXAdsManager::OnBannerExpandedOrCollapsed);
    // Stays hidden until ShowBannerNow, which each scene load brings on after a delay.
    Sdk().HideBanner(bannerAppid);
    // Set-up may run again; without the flag the handler would be added twice and each scene load
    // would schedule two banner calls.
    if (!sceneLoadedHooked_) {
        sceneLoadedHooked_ = true;
        engine::SceneManager::sceneLoaded() +=
            engine::Event<engine::Scene&, engine::LoadSceneMode>::Handler::Bind(
                this, &MAXAdsManager::OnSceneLoaded);
    }
    engine::Debug::Log("InitializeBannerAds Success!");
}

void MAXAdsManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // The delayed call lives in the scene that was just loaded: leaving it within the 5 s
    // drops it, and the next scene schedules its own.
    const engine::Handle<MAXAdsManager> self(this);
    // The lambda holds a handle, not this, so if the manager is destroyed during the wait the call
    // finds null and does nothing.
    DelayProcessor::DelayProcess(kBannerDelaySeconds, [self] {
        if (MAXAdsManager* manager = self.get()) {
            manager->ShowBannerNow();
        }
    });
}

void MAXAdsManager::ShowBannerNow() {
    Sdk().ShowBanner(bannerAppid);
    // Told right after the banner is requested, so the overlay's interval runs from the request,
    // not from the ad's arrival.
    if (AdTimerOverlay* overlay = Overlay()) {
        overlay->setBannerTime();
    }
    engine::Debug::Log("Show Banner Success!");
}

void MAXAdsManager::OnBannerLoaded(const MediationCallback& callback) {
    LogAdInfo(callback.adInfo);
    // No displayed event is subscribed for banners, so the load is what gets reported as Show.
    SendAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::Banner, "Banner");
}

void MAXAdsManager::OnBannerLoadFailed(const MediationCallback& callback) {
    SendAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::Banner, "Banner");
    engine::Debug::Log("Load Banner Failed! " + callback.adUnitId);
}

void MAXAdsManager::OnBannerClicked(const MediationCallback& callback) {
    SendAdEvent(AnalyticsAdAction::Clicked, AnalyticsAdType::Banner, "Banner");
}

void MAXAdsManager::OnBannerRevenue(const MediationCallback& callback) {
    // Paid impressions count as banner events just like the showing in ShowBannerNow, so the
    // overlay's intervals run between events of both kinds.
    if (AdTimerOverlay* overlay = Overlay()) {
        overlay->setBannerTime();
    }
    ReportRevenue(callback.adInfo, "Banner revenue paid", AdFormat::Banner, true);
}

// ---- shared ----

float MAXAdsManager::RetryDelaySeconds(std::int32_t attempt) {
    // Attempts 1, 2 and 3 wait 2, 4 and 8 s. From the sixth on the wait stays at 2^6 = 64 s, and a
    // negative attempt counts as 0, which gives 1 s.
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, kMaxRetryExponent)));
}

void MAXAdsManager::RetryLoad(std::string name, void (MAXAdsManager::*load)()) {
    // Raised before the delay is worked out, so a first failure waits 2 s, not 1. Interstitial and
    // rewarded loads share this counter, and a successful load of either sets it back to 0.
    ++retryAttempt;
    Invoke(std::move(name), RetryDelaySeconds(retryAttempt), [this, load] { (this->*load)(); });
}

void MAXAdsManager::SendAdEvent(AnalyticsAdAction action, AnalyticsAdType type,
                                const std::string& placement) const {
    // The network name is filled in here, so the handlers pass only the action, type and
    // placement.
    engine::GameAnalyticsSdk::Instance().NewAdEvent(action, type, GaSdkName(), placement);
}

// The loaded handlers of all four formats log through here, so tell the entries apart by AdFormat,
// not by the word "Rewarded" in the text.
void MAXAdsManager::LogAdInfo(const engine::MediationAdInfo& info) {
    engine::Debug::Logf(
        "Rewarded ad Info:AdUnitIdentifier:{},AdFormat:{},NetworkName:{},Placement:{},"
        "Revenue:{}",
        info.adUnitIdentifier, info.adFormat, info.networkName, info.placement,
        engine::Format::Shortest(info.revenue));
    engine::Debug::Log("Rewarded ad Info: RevenuePrecision:" + info.revenuePrecision + " ");
}

void MAXAdsManager::ReportRevenue(const engine::MediationAdInfo& info, std::string_view paidLine,
                                  AdFormat format, bool impressionEvent) {
    engine::Debug::Log(paidLine);
    // The label is optional; without one the revenue is still reported.
    if (engine::Text* label = debugText.get()) {
        label->setText(info.ToString());
    }
    if (impressionEvent) {
        // The value goes out as the SDK gave it, with USD as a fixed label; nothing is converted
        // here.
        engine::EventAnalyticsSdk::Instance().LogEvent("ad_impression",
                                                       {{"ad_platform", std::string("AppLovin")},
                                                        {"ad_source", info.networkName},
                                                        {"ad_unit_name", info.adUnitIdentifier},
                                                        {"ad_format", info.adFormat},
                                                        {"value", info.revenue},
                                                        {"currency", std::string("USD")}});
    }
    // Runs for every format, app-open included. There may be no analytics manager, and then this
    // report is skipped.
    if (auto* ravo = RavoTivra::Analytics::RavoGameAnalyticsManager::Instance()) {
        ravo->ReportApplovinRevenue(info, format);
    }
}
