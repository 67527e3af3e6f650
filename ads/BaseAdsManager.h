#pragma once
// The game's only way to ask for advertisements. Each ad network implements the virtual
// operations in a subclass; the network switcher enables one of them, which registers itself as
// INSTANCE when it starts and keeps itself across scene loads.
//
// INSTANCE is never empty: until a network's manager registers (and again once it is
// destroyed) it is a do-nothing manager whose rewarded ads are never ready and never pay, so a
// button pressed before the ad network is chosen behaves as "no ad to show".
//
// The base holds what both networks share: the pending reward (callback and kind), the pacing
// values read once from remote configuration, the freezing of time and audio while a
// full-screen ad shows, the analytics placement of each reward kind and the forced-interstitial
// timer that the testers' overlay starts.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"

class BaseAdsManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BaseAdsManager";

    // What a rewarded ad pays for.
    enum class RewardType : std::int32_t {
        Null = 0,
        GetMoney = 1,
        DoubleMoney = 2,
        Upgrade = 3,
        GetSkin = 4,
        Revive = 5,
        SkinProgress = 6,
        Test = 7,
        Reply = 8,
        SkipLevel = 9,
        X5GemReward = 10,
        GetGem = 11,
        GetKeys = 12,
        UseSlider = 13,
        GetNewCar = 14,
        Park_GetGem = 15,
    };
    // A reward callback; bind it to the caller's object (Delegate::Bind or Delegate::Owned) so
    // that a grant arriving after the caller is gone is skipped.
    using RewardCallback = engine::Delegate<void()>;

    BaseAdsManager() = default;
    BaseAdsManager(const BaseAdsManager& other);

    // ---- the ad interface of the game (main thread) ----

    // The registered manager, or the do-nothing manager while none is registered.
    static BaseAdsManager& INSTANCE();
    // Whether this manager talks to an ad network (false only for the do-nothing manager).
    virtual bool IsAdNetwork() const { return true; }

    // Asks for a rewarded ad. `p` runs on the main thread when the network grants the reward,
    // and never when no ad was shown. Replaces any pending request.
    void ShowRewardAds(RewardType rType, RewardCallback p);
    // Starts the forced-interstitial timer unless one runs (the overlay's test button).
    void showForceInterstitial();
    // The analytics placement of the pending reward kind ("" for kinds without one).
    std::string GetGAPlacementByRewardType() const;

    // ---- time and audio while a full-screen ad shows (any thread) ----

    // Called from the networks' display callbacks, which may arrive on an SDK thread: the
    // change is then applied on the main thread at the next frame, like every other change to
    // the engine's time and audio from such a thread. On such a thread the manager must live
    // for the length of the call; a callback that may outlive the manager uses AdPauseCallback.
    void StopTime();
    void ResetTime();
    void OnApplicationPauseOnAds(bool isPaused);
    // A display callback for an SDK to keep (true: the ad covers the game). Made on the main
    // thread, it holds only this manager's liveness token, so a call from any thread, even
    // after the manager is gone, reads nothing of the manager; the change is applied at the
    // next frame, and an ad closing after its manager went still unfreezes the game.
    std::function<void(bool isPaused)> AdPauseCallback() const;

    // ---- the virtual operations, in slot order ----

    virtual std::string GaSdkName() const { return "admob"; }
    void Awake() override {}
    void Start() override;
    void Update() override {}
    virtual void InitSDK() {}
    virtual void ShowInterstitial() {}
    virtual std::int32_t ReturnADStartLvl() const { return START_ADS_LV; }
    virtual void PlayerRewardAds() {}
    virtual bool RewardedAdsIsReady() { return false; }
    virtual void NotShowOpenAd() {}
    virtual void ShowNormalInterstitial() {}

    // ---- shared state ----

    // The kind of the pending rewarded-ad request. Written on the main thread by
    // ShowRewardAds and read (and reset) by the networks' callbacks on their threads.
    static inline std::atomic<RewardType> rewardType{RewardType::Null};

    // Pacing values: class defaults until a manager reads remote configuration at start-up.
    static inline float INTER_ADS = 25.0f;        // seconds between paced interstitials
    static inline std::int32_t START_ADS_LV = 3;  // level from which ads are meant to start
    static inline float AFK_ADS = 30.0f;          // idle seconds (shown by the overlay)
    static inline float FORCE_ADS = 180.0f;       // period of the forced-interstitial timer

    // Fixed values for the overlay.
    static constexpr float INTER_ADS_R = 50.0f;
    static constexpr float AFK_ADS_R = 15.0f;
    static constexpr float FORCE_ADS_R = 60.0f;
    static constexpr float INTER_ADS_D = 25.0f;
    static constexpr float AFK_ADS_D = 15.0f;
    static constexpr float FORCE_ADS_D = 60.0f;
    // Idle, forced, interstitial.
    static constexpr std::array<float, 3> defaultData{AFK_ADS_D, FORCE_ADS_D, INTER_ADS_D};
    static constexpr std::array<float, 3> remoteData{AFK_ADS_R, FORCE_ADS_R, INTER_ADS_R};

    // Raised on the main thread each time a full-screen ad freezes or releases game time; the
    // park restarts its interstitial countdown on it.
    static inline engine::Event<> onFullScreenAdPause;

    // Raised by a network when an interstitial closes.
    engine::Event<> onCloseInterstitial;

    float originTimeScale = 1.0f;  // the time scale when the manager started
    bool crunning = false;         // a forced-interstitial timer runs
    engine::Coroutine ForceInter;  // the running forced-interstitial timer

    // The callback of the latest rewarded-ad request (copied under a lock: the networks read
    // it on their own threads when they grant the reward).
    RewardCallback rewardCallback() const;

    static std::string_view RewardTypeName(RewardType type);
    static std::string_view PlacementOf(RewardType type);

    // Class defaults for every shared value and no pending reward (tests).
    static void ResetForTests();

  protected:
    // Step 2 of the start-up: registration, analytics, pacing values, SDK, survival.
    void RegisterAndInit();
    void ReadRemotePacingValues();

  private:
    engine::Routine ForceInterstitialTimer();
    void ApplyAdPause(bool isPaused);
    // Applies a display change that arrived on an SDK thread, at the next frame.
    static void PostAdPause(engine::Handle<BaseAdsManager> manager, bool isPaused);

    static inline engine::Handle<BaseAdsManager> registered_;
    static inline std::mutex rewardLock_;
    RewardCallback rewardCallback_;
    // Taken on the main thread when the manager is made: an SDK thread copies this token and
    // never builds one from `this`, which the main thread may be destroying at that moment.
    const engine::Handle<BaseAdsManager> liveness_{this};
};
