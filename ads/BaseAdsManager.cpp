#include "ads/BaseAdsManager.h"

#include <exception>
#include <optional>

#include "ads/AdTimerOverlay.h"
#include "ads/NullAdsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Strings.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace {

constexpr std::array<std::string_view, 16> kRewardTypeNames{
    "Null",         "GetMoney",  "DoubleMoney", "Upgrade",    "GetSkin",     "Revive",
    "SkinProgress", "Test",      "Reply",       "SkipLevel",  "X5GemReward", "GetGem",
    "GetKeys",      "UseSlider", "GetNewCar",   "Park_GetGem"};

constexpr std::array<std::string_view, 16> kPlacements{
    "",     "Get_Money", "Double_Money", "Upgrade", "Get_Skin", "Revive", "SkinProgress",
    "Test", "Reply",     "SkipLevel",    "",        "",         "",       "",
    "",     ""};

// The values the service yields for a key it does not hold; a remote value that is no valid
// number for its key is treated the same way.
constexpr float kRemoteInterAds = 25.0f;
constexpr std::int32_t kRemoteStartAdsLv = 3;
constexpr float kRemoteAfkAds = 20.0f;
constexpr float kRemoteForceAds = 60.0f;

// The countdown shows the last seconds of a forced-interstitial cycle, and the ad is asked for
// just before the cycle ends.
constexpr float kCountdownSeconds = 5.0f;
constexpr float kShowBeforeEnd = 0.1f;

std::optional<std::size_t> IndexOf(BaseAdsManager::RewardType type) {
    const auto index = static_cast<std::int64_t>(type);
    if (index < 0 || index >= static_cast<std::int64_t>(kRewardTypeNames.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

// The remote text of a key; the default text when the service cannot be read.
std::string RemoteText(std::string_view key, std::string_view defaultText) {
    try {
        return engine::GameAnalyticsSdk::Instance().GetRemoteConfigsValueAsString(key, defaultText);
    } catch (const std::exception& error) {
        engine::Debug::LogWarningf("Remote config {} could not be read ({}); using {}", key,
                                   error.what(), defaultText);
        return std::string(defaultText);
    }
}

void LogRejected(std::string_view key, std::string_view text, std::string_view kept) {
    engine::Debug::LogWarningf("Remote config {} has an unusable value \"{}\"; keeping {}", key,
                               text, kept);
}

// Reads one pacing value; a text that `parse` refuses keeps `fallback`.
template <class T, class Parse>
T ReadPacing(std::string_view key, std::string_view defaultText, T fallback, Parse parse) {
    const std::string text = RemoteText(key, defaultText);
    if (const auto value = parse(text)) {
        return static_cast<T>(*value);
    }
    LogRejected(key, text, engine::Format::Shortest(fallback));
    return fallback;
}

// A decimal number of seconds, zero or more, in the invariant form ("12.5", never "12,5").
std::optional<float> ParseSeconds(std::string_view text) {
    float value = 0.0f;
    if (!engine::Strings::TryParseFloat(text, value) || value < 0.0f) {
        return std::nullopt;
    }
    return value;
}

// A whole number, at least `minimum`.
std::optional<std::int32_t> ParseWhole(std::string_view text, std::int32_t minimum) {
    int value = 0;
    if (!engine::Strings::TryParseInt(text, value) || value < minimum) {
        return std::nullopt;
    }
    return value;
}

NullAdsManager& NullManager() {
    static NullAdsManager manager;
    return manager;
}

}  // namespace

BaseAdsManager::BaseAdsManager(const BaseAdsManager& other)
    : engine::Component(other),
      onCloseInterstitial(other.onCloseInterstitial),
      originTimeScale(other.originTimeScale) {}

BaseAdsManager& BaseAdsManager::INSTANCE() {
    if (BaseAdsManager* manager = registered_.get()) {
        return *manager;
    }
    return NullManager();
}

void BaseAdsManager::ShowRewardAds(RewardType rType, RewardCallback p) {
    if (!IsAdNetwork()) {
        engine::Debug::Logf("No ad network runs: no rewarded ad for {}", RewardTypeName(rType));
        return;
    }
    engine::SocialSdk::Instance().LogAppEvent("Ad_click");
    engine::EventAnalyticsSdk::Instance().LogEvent("Ad_click");
    {
        std::lock_guard lock(rewardLock_);
        rewardCallback_ = std::move(p);
    }
    rewardType = rType;
    PlayerRewardAds();
}

BaseAdsManager::RewardCallback BaseAdsManager::rewardCallback() const {
    std::lock_guard lock(rewardLock_);
    return rewardCallback_;
}

std::string BaseAdsManager::GetGAPlacementByRewardType() const {
    return std::string(PlacementOf(rewardType));
}

std::string_view BaseAdsManager::RewardTypeName(RewardType type) {
    const auto index = IndexOf(type);
    return index ? kRewardTypeNames[*index] : std::string_view();
}

std::string_view BaseAdsManager::PlacementOf(RewardType type) {
    const auto index = IndexOf(type);
    return index ? kPlacements[*index] : std::string_view();
}

// ---- start-up ----

void BaseAdsManager::Start() {
    BaseAdsManager* const holder = registered_.get();
    if (holder && holder != this) {
        gameObject().SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    if (!holder) {
        RegisterAndInit();
    }
    if (AdTimerOverlay* overlay = AdTimerOverlay::instance.get()) {
        overlay->initData(defaultData);
        overlay->initRemoteData(remoteData);
    }
    originTimeScale = engine::Time::timeScale();
}

void BaseAdsManager::RegisterAndInit() {
    registered_ = this;
    engine::Application::setTargetFrameRate(60);
    engine::GameAnalyticsSdk::Instance().Initialize();
    ReadRemotePacingValues();
    // A network that fails to start leaves this manager registered and alive: its ads are
    // simply never ready, and callers keep a manager that survives scene loads.
    bool sdkStarted = true;
    try {
        InitSDK();
    } catch (...) {
        sdkStarted = false;
        engine::Debug::LogCaughtException(GaSdkName() + " InitSDK");
    }
    engine::DontDestroyOnLoad(gameObject());
    if (sdkStarted) {
        engine::Debug::Log("Base Ads Manager Init Success!");
    }
}

void BaseAdsManager::ReadRemotePacingValues() {
    // Each value stands on its own: one unusable value keeps its key's default and never stops
    // the others or the rest of the start-up.
    const auto seconds = [](std::string_view text) { return ParseSeconds(text); };
    const auto whole = [](std::string_view text) { return ParseWhole(text, 0); };
    // The forced-interstitial period must be at least a second: zero would end every cycle at
    // once and never show an ad.
    const auto period = [](std::string_view text) { return ParseWhole(text, 1); };
    INTER_ADS = ReadPacing("INTER_ADS", "25", kRemoteInterAds, seconds);
    START_ADS_LV = ReadPacing("START_ADS_LV", "3", kRemoteStartAdsLv, whole);
    AFK_ADS = ReadPacing("AFK_ADS", "20", kRemoteAfkAds, whole);
    FORCE_ADS = ReadPacing("FORCE_ADS", "60", kRemoteForceAds, period);
    engine::Debug::Log(engine::Format::Shortest(INTER_ADS) + "_" + std::to_string(START_ADS_LV));
    engine::Debug::Log(engine::Format::Shortest(AFK_ADS) + "_" +
                       engine::Format::Shortest(FORCE_ADS));
}

// ---- time and audio ----

void BaseAdsManager::StopTime() {
    OnApplicationPauseOnAds(true);
}

void BaseAdsManager::ResetTime() {
    OnApplicationPauseOnAds(false);
}

void BaseAdsManager::OnApplicationPauseOnAds(bool isPaused) {
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || !runtime->IsMainThread()) {
        PostAdPause(liveness_, isPaused);
        return;
    }
    if (IsAdNetwork()) {
        ApplyAdPause(isPaused);
    }
}

std::function<void(bool)> BaseAdsManager::AdPauseCallback() const {
    return [manager = liveness_](bool isPaused) { PostAdPause(manager, isPaused); };
}

void BaseAdsManager::PostAdPause(engine::Handle<BaseAdsManager> manager, bool isPaused) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) {
        return;  // no game runs any more
    }
    // Everything about the manager is read here, on the main thread.
    runtime->mainThread().Post([manager, isPaused] {
        if (BaseAdsManager* live = manager.get()) {
            if (live->IsAdNetwork()) {
                live->ApplyAdPause(isPaused);
            }
        } else if (!isPaused) {
            // The manager went away while its ad showed: the game must not stay frozen.
            engine::Time::setTimeScale(1.0f);
            engine::AudioListener::setPause(false);
        }
    });
}

void BaseAdsManager::ApplyAdPause(bool isPaused) {
    engine::Time::setTimeScale(isPaused ? 0.0f : originTimeScale);
    engine::AudioListener::setPause(isPaused);
    onFullScreenAdPause.Invoke();
}

// ---- forced interstitial ----

void BaseAdsManager::showForceInterstitial() {
    if (crunning || !IsAdNetwork()) {
        return;
    }
    ForceInter = StartCoroutine(ForceInterstitialTimer());
}

engine::Routine BaseAdsManager::ForceInterstitialTimer() {
    crunning = true;
    float t = 0.0f;
    bool countdownShown = false;
    bool adShown = false;
    engine::Handle<engine::GameObject> countdown;
    if (engine::GameObject* holder = engine::Find("CountDown")) {
        countdown = holder->FindChild("CountDown");
    }
    while (t < FORCE_ADS) {
        t += engine::Time::deltaTime();
        AdTimerOverlay* const overlay = AdTimerOverlay::instance.get();
        if (!adShown && overlay) {
            overlay->updateForceTimeInterval(t);
        }
        if (!countdownShown && t > FORCE_ADS - kCountdownSeconds) {
            countdownShown = true;
            if (countdown) {
                countdown->SetActive(true);
            }
        }
        if (!adShown && t > FORCE_ADS - kShowBeforeEnd) {
            adShown = true;
            if (overlay) {
                overlay->resetForceTime();
            }
            if (countdown) {
                countdown->SetActive(false);
            }
            crunning = false;
            ShowInterstitial();
            showForceInterstitial();
        }
        co_await engine::NextFrame();
    }
    if (!adShown) {
        crunning = false;
    }
}

void BaseAdsManager::ResetForTests() {
    rewardType = RewardType::Null;
    INTER_ADS = 25.0f;
    START_ADS_LV = 3;
    AFK_ADS = 30.0f;
    FORCE_ADS = 180.0f;
    onFullScreenAdPause.Clear();
    registered_.reset();
}
