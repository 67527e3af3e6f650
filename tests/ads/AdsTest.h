#pragma once
// Shared fixture of the ad tests: a fresh engine, fresh SDK stand-ins and shared ad state, a
// scriptable network manager, a recording overlay and a caller that owns reward callbacks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/AdTimerOverlay.h"
#include "ads/BaseAdsManager.h"
#include "ads/ThreadedCallbackManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/LogCapture.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/support/EngineTest.h"

namespace adstest {

// A network that shows what the test tells it to and grants on demand, from any thread, the
// way both networks do: by queueing the stored reward callback.
class FakeNetworkManager : public BaseAdsManager {
  public:
    bool ready = true;
    bool failInit = false;
    int initCalls = 0;
    int interstitials = 0;
    int rewardedShows = 0;

    std::string GaSdkName() const override { return "fakenet"; }
    void InitSDK() override {
        ++initCalls;
        if (failInit) {
            throw std::runtime_error("network refused to start");
        }
    }
    void ShowInterstitial() override { ++interstitials; }
    void PlayerRewardAds() override { ++rewardedShows; }
    bool RewardedAdsIsReady() override { return ready; }

    void Grant() const { ThreadedCallbackManager::AddCallback(rewardCallback()); }
    void GrantFromSdkThread() const {
        std::thread([this] { Grant(); }).join();
    }
};

class RecordingOverlay : public AdTimerOverlay {
  public:
    std::vector<PacingValues> defaults;
    std::vector<PacingValues> remotes;
    std::vector<float> forceTimes;
    int forceResets = 0;

    void Awake() override { instance = this; }
    void initData(const PacingValues& num) override { defaults.push_back(num); }
    void initRemoteData(const PacingValues& num) override { remotes.push_back(num); }
    void updateForceTimeInterval(float time) override { forceTimes.push_back(time); }
    void resetForceTime() override { ++forceResets; }
};

// A panel that asks for rewards and counts the ones it gets, noting where they ran.
class RewardCaller : public engine::Component {
  public:
    int rewards = 0;
    bool ranOnMainThread = true;

    BaseAdsManager::RewardCallback Reward() {
        return BaseAdsManager::RewardCallback::Owned(*this, [this] {
            ++rewards;
            ranOnMainThread = ranOnMainThread && engine::Application::IsMainThread();
        });
    }
};

class AdsTest : public enginetest::EngineTest {
  protected:
    AdsTest() { ResetShared(); }
    ~AdsTest() override { ResetShared(); }

    static void ResetShared() {
        BaseAdsManager::ResetForTests();
        ThreadedCallbackManager::ResetForTests();
        engine::GameAnalyticsSdk::Instance().Reset();
        engine::SocialSdk::Instance().Reset();
        engine::EventAnalyticsSdk::Instance().Reset();
    }

    static engine::GameAnalyticsSdk& analytics() { return engine::GameAnalyticsSdk::Instance(); }

    // The remote configuration arrives, then the switcher's choice enables a manager.
    FakeNetworkManager* StartNetwork(const std::string& name = "FakeNetwork") {
        analytics().FireRemoteConfigsUpdated();
        auto* manager = Make(name)->AddComponent<FakeNetworkManager>();
        Frames(1);
        return manager;
    }
    ThreadedCallbackManager* MakeQueue() {
        return Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    }
    RewardCaller* MakeCaller(const std::string& name = "Panel") {
        return Make(name)->AddComponent<RewardCaller>();
    }

    engine::LogCapture log;
};

}  // namespace adstest
