#pragma once
// Shared fixture of the network managers' tests: the ad fixture with the mediation SDK, the
// fake Java side (Android, the maker's ad bridge, Ravo tracking, Tivra), the deployment
// settings and the cross-promotion bridge fresh for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/MAXAdsManager.h"
#include "ads/OverseasAdsManager.h"
#include "cross_promotion/core/AdBridge.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/FakeOverseasAdsBridge.h"
#include "platform/sdk/MediationSdk.h"
#include "tests/ads/AdsTest.h"
#include "tests/support/AnalyticsStandIns.h"

namespace adstest {

// A deployment value for tests: what the manager hands the SDK, and what must never be logged.
inline constexpr const char* kTestSdkKey = "test-mediation-key-never-logged";

class AdNetworkTest : public AdsTest {
  protected:
    AdNetworkTest() {
        ResetNetworks();
        engine::DeploymentSettings::Set(std::string(engine::DeploymentSettings::kMediationSdkKey),
                                        kTestSdkKey);
    }
    // The SDK threads finish before the engine they call into goes away.
    void TearDown() override {
        mediation().WaitIdle();
        bridge.WaitIdle();
        engine::EventAnalyticsSdk::Instance().WaitIdle();
        AdsTest::TearDown();
    }
    ~AdNetworkTest() override { ResetNetworks(); }

    static void ResetNetworks() {
        engine::MediationSdk::Instance().Reset();
        engine::DeploymentSettings::Reset();
        CrossPromotion::AdBridge::ResetForTests();
    }

    static engine::MediationSdk& mediation() { return engine::MediationSdk::Instance(); }

    // The mediation manager, started by the switcher's choice, its SDK initialised unless
    // `initialise` is off.
    MAXAdsManager* StartMediation(bool initialise = true) {
        analytics().FireRemoteConfigsUpdated();
        auto* manager = Make("MAXAdsManager")->AddComponent<MAXAdsManager>();
        manager->openScreenAppId = "unit-open";
        manager->interstitialAdsAppId = "unit-inter";
        manager->bannerAppid = "unit-banner";
        manager->rewardedAppId = "unit-reward";
        Frames(1);
        if (initialise) {
            mediation().CompleteInitialization();
        }
        return manager;
    }

    // The bridge manager, started by the switcher's choice; the bridge's start-up completes
    // when the test says so.
    OverseasAdsManager* StartBridgeManager() {
        analytics().FireRemoteConfigsUpdated();
        engine::GameObject* holder = Make("OverseasAdsManager");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<OverseasAdsManager>();
        manager->appid = "app-7";
        manager->systemId = "sys-1";
        manager->channelId = "gp";
        manager->openScreenId = "pos-open";
        manager->bannerId = "pos-banner";
        manager->interstitialId = "pos-inter";
        manager->rewardId = "pos-reward";
        holder->SetActive(true);
        Frames(1);
        return manager;
    }

    // Game times of the SDK calls whose text is `text`.
    static std::vector<double> TimesOf(const std::string& text) {
        std::vector<double> times;
        for (const engine::SdkCall& call : mediation().log().Entries()) {
            if (call.text == text) {
                times.push_back(call.gameTime);
            }
        }
        return times;
    }
    static int CountOf(const std::vector<std::string>& texts, const std::string& text) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    static int Calls(const std::string& text) { return CountOf(mediation().CallTexts(), text); }
    static int AdEvents(const std::string& text) { return CountOf(analytics().EventTexts(), text); }

    // Runs frames until `done` holds, with a cap, while other threads may be calling back.
    bool FramesUntil(const std::function<bool()>& done, float realCapSeconds = 5.0f) {
        return runtime->PumpUntil(done, realCapSeconds);
    }

    enginetest::AnalyticsStandIns java;
    engine::FakeOverseasAdsBridge bridge;
};

}  // namespace adstest
