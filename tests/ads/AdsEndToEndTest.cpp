// The whole game with ads on, from the start-up scene: the remote configuration picks a
// network, a level is won by its touch script, and the result panel's x2 offer is taken
// through that network's rewarded ad. The stand-in networks answer as the headless runner's
// --ads script does, the bridge from its own Java thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/BaseAdsManager.h"
#include "ads/MAXAdsManager.h"
#include "ads/OverseasAdsManager.h"
#include "core/TagIDs.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/sdk/FakeOverseasAdsBridge.h"
#include "platform/sdk/MediationSdk.h"
#include "tests/ads/AdsTest.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/GameTypes.h"

namespace adstest {
namespace {

using engine::PlayerPrefs;

constexpr const char* kTargetTest = "e2e0test0000000000000abc";

// The test parameter. It picks the A/B variant in SetUp: "1" for Bridge, "ctrl" for Mediation.
enum class Network { Mediation, Bridge };

class AdsEndToEndTest : public AdsTest, public ::testing::WithParamInterface<Network> {
  protected:
    void SetUp() override {
        enginetest::RegisterGameTypes();
        engine::MediationSdk::Instance().Reset();
        engine::DeploymentSettings::Reset();
        engine::DeploymentSettings::Set(std::string(engine::DeploymentSettings::kMediationSdkKey),
                                        "e2e-key");
        engine::DeploymentSettings::Set(std::string(engine::DeploymentSettings::kAbTestTargetId),
                                        kTargetTest);
        UseShippedAssets();
        engine::Screen::SetSize(750, 1334);
        runtime->scenes().LoadBuildSettings();

        engine::SdkAdScript answers;  // fill, pay 30 frames after the show
        // Both networks get the same script, so whichever one the configuration picks behaves
        // alike and the two runs differ only in the route.
        engine::MediationSdk::Instance().SetScript(answers);
        engine::MediationSdk::Instance().AttachTo(*runtime);
        bridge.SetScript(answers);
        bridge.AttachTo(*runtime);
        engine::SocialSdk::Instance().SetAutoInit(1);
        engine::SocialSdk::Instance().AttachTo(*runtime);
        analytics().SetABTest(kTargetTest, GetParam() == Network::Bridge ? "1" : "ctrl");
        // The delay lets the configuration arrive while the start-up scene is already running, not
        // before it opens.
        analytics().FireRemoteConfigsUpdatedAfter(1.0f);
    }
    // The bridge's script is cleared first, then the threads are drained, and only then is the
    // runtime destroyed, because those threads may still call into it. The deployment settings go
    // last, leaving none for the next run.
    void TearDown() override {
        bridge.ClearScript();
        bridge.WaitIdle();
        engine::EventAnalyticsSdk::Instance().WaitIdle();
        engine::MediationSdk::Instance().Reset();
        runtime.reset();
        engine::DeploymentSettings::Reset();
    }

    // From the start-up scene to the level scene, level 1 carved by its script.
    void PlayLevelOne() {
        // Saved before the scene opens, so the game finds level 1 when it reads its progress.
        PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 1);
        finger = std::make_unique<engine::TouchScriptPlayer>(
            engine::TouchScript::Load(std::string(GAME_ASSETS_DIR) + "/touch/level01.json"));
        // The guard starts the script once. The handler looks at whichever player finger holds at
        // that moment; after Tap that is the tap's player, already played, so loading the next
        // level replays nothing.
        runtime->scenes().sceneLoaded += [this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "MyMainScene" && !finger->playing() && !finger->finished()) {
                finger->Play();
            }
        };
        runtime->scenes().OpenNow("GameStart");
        ASSERT_TRUE(runtime->PumpUntil([] { return PanelShown("Canvas/SuccessPanel"); }, 60.0f))
            << "the level is won";
        EXPECT_TRUE(finger->errors().empty());
    }
    // Builds a one-event script in memory and replaces the previous player with it. The few frames
    // give the tap time to reach its target before errors are checked.
    void Tap(const std::string& path) {
        finger = std::make_unique<engine::TouchScriptPlayer>(engine::TouchScript::Parse(
            {{"events", {{{"frame", 0}, {"kind", "tap"}, {"target", path}}}}}, "tap " + path));
        finger->Play();
        Frames(3);
        EXPECT_TRUE(finger->errors().empty()) << "tap " << path;
    }
    // False while the object does not exist yet, so it can be polled from the first frame, before
    // the level scene is loaded.
    static bool PanelShown(const char* path) {
        const engine::GameObject* panel = engine::Find(path);
        return panel && panel->activeInHierarchy();
    }

    enginetest::AnalyticsStandIns java;
    engine::FakeOverseasAdsBridge bridge;
    std::unique_ptr<engine::TouchScriptPlayer> finger;
};

// Runs once per network. The level is won the same way each time; the checks then cover the chosen
// manager, the exact gem total, the restored game state and the reports sent.
TEST_P(AdsEndToEndTest, ALevelIsWonAndItsDoubleGemsArePaidOnceThroughTheChosenNetwork) {
    PlayLevelOne();
    const bool viaBridge = GetParam() == Network::Bridge;
    BaseAdsManager& ads = BaseAdsManager::INSTANCE();
    ASSERT_TRUE(ads.IsAdNetwork());
    EXPECT_EQ(ads.GaSdkName(), viaBridge ? "RavoSeasAds" : "applovin");
    // The cast checks the manager's real class, not just the name it reports.
    ASSERT_TRUE(viaBridge ? dynamic_cast<OverseasAdsManager*>(&ads) != nullptr
                          : dynamic_cast<MAXAdsManager*>(&ads) != nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::StarsNum, 0), 3) << "x2 is offered on three stars";

    const int gems = PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel, 0);
    const int before = PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    // With no gems the target would equal the starting balance, and the wait below would succeed
    // without any reward.
    ASSERT_GT(gems, 0);
    // The offer is tapped only once an ad is ready, so the result does not depend on how long
    // loading takes.
    ASSERT_TRUE(runtime->PumpUntil([&ads] { return ads.RewardedAdsIsReady(); }, 5.0f));
    Tap("Canvas/SuccessPanel/Other/DoubleButton");
    // The level's gems are collected at once, twice as many more once the ad pays.
    const int paid = before + 3 * gems;
    // Starting from 10 gems with 5 won, the target is 25. The wait accepts more than the target so
    // that an overpayment ends it too and is caught by the exact comparison after it.
    ASSERT_TRUE(runtime->PumpUntil(
        [&] { return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0) >= paid; }, 20.0f))
        << "the x2 reward is paid";
    Seconds(6.0f);  // the panel closes and the next level starts; nothing pays again
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), paid);
    // Time and sound must be running normally again once the ad is over.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());

    const auto events = analytics().EventTexts();
    if (viaBridge) {
        // Exactly one show proves the single tap did not open a second ad.
        EXPECT_EQ(bridge.showCount(engine::FakeOverseasAdsBridge::Unit::Rewarded), 1);
        EXPECT_THAT(events, ::testing::Contains("Ad:Show:RewardedVideo:RavoSeasAds:"));
    } else {
        EXPECT_THAT(engine::MediationSdk::Instance().CallTexts(),
                    ::testing::Contains("<- ReceivedReward(Rewarded, max-rewarded)"));
        EXPECT_THAT(events, ::testing::Contains("Ad:Show:RewardedVideo:applovin:"));
        EXPECT_THAT(events, ::testing::Contains("Ad:Show:Interstitial:applovin:OpenApp"));
    }
    EXPECT_EQ(analytics().customDimension01(), viaBridge ? "RAVOSeas" : "MAX");
    // A superset is enough because the next level has started by now and may have added reports of
    // its own.
    EXPECT_THAT(java.tracking.LevelReports(), ::testing::IsSupersetOf({"start:1", "success:1"}));
    EXPECT_EQ(java.tivra.Posted().size(), 1u) << "the start message";
    EXPECT_GE(engine::SocialSdk::Instance().activateCount(), 1);
    // Covers the whole run, start-up and ad included, since the capture belongs to the fixture.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Networks, AdsEndToEndTest,
                         ::testing::Values(Network::Mediation, Network::Bridge),
                         [](const auto& info) {
                             // Gives the runs readable suffixes in place of the default 0 and 1.
                             return info.param == Network::Bridge ? "Bridge" : "Mediation";
                         });

}  // namespace
}  // namespace adstest
