/*
 * Runs the overseas ads manager against a fake Java bridge and checks the calls it makes, the
 * events it sends and the rewards it pays. A test starts the manager, raises callbacks through the
 * bridge, waits for the bridge's thread and then runs frames, because work handed to the main
 * thread is done when a frame runs. Recorded Java calls are reduced to short texts so that whole
 * sequences can be compared in order. The pending reward kind is static state on the base manager,
 * so tests set or read it there.
 */
#include "ads/OverseasAdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/java/JavaCall.h"
#include "tests/ads/AdNetworkTest.h"

namespace adstest {
namespace {

using Unit = engine::FakeOverseasAdsBridge::Unit;
using RewardType = BaseAdsManager::RewardType;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Stripped from class targets so the expected lists stay short. Targets with neither this prefix
// nor the instance marker below are dropped, which keeps other Java calls out of the lists.
constexpr const char* kPrefix = "com.quarlend.admob.overseasadsbridge.";

class OverseasAdsManagerTest : public AdNetworkTest {
  protected:
    // The calls the game made into the bridge, short: "OverSeasAdsManager.SetCallback(...)",
    // "Rewarded.reqRewardAd("pos-reward")".
    std::vector<std::string> BridgeCalls() const {
        std::vector<std::string> out;
        for (const engine::java::JavaCall& call : java.scope->Calls()) {
            // Proxy entries are calls arriving at the game's callback objects, not calls into the
            // bridge, so they would break the ordered lists.
            if (call.kind == engine::java::JavaCallKind::Proxy) {
                continue;
            }
            std::string target = call.target;
            if (target.starts_with(kPrefix)) {
                target = target.substr(std::string(kPrefix).size());
            } else if (target.find("Ad@bridge") != std::string::npos) {
                // An instance target is cut at its marker: one starting "RewardedAd@bridge"
                // becomes "Rewarded", whatever follows it.
                target = target.substr(0, target.find("Ad@bridge"));
            } else {
                continue;
            }
            std::string args;
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                // A proxy argument is reduced to one fixed word because its text carries an
                // instance suffix the tests cannot spell out. Other arguments keep their recorded
                // form, so strings show up with their quotes.
                args += (i ? ", " : "") + (call.args[i].find("$Proxy@") != std::string::npos
                                               ? std::string("proxy")
                                               : call.args[i]);
            }
            out.push_back(target + "." + call.member + "(" + args + ")");
        }
        return out;
    }
    // Finishes whatever the bridge's thread has to deliver, and the frames that carry it over.
    void Settle() {
        // The wait has to come before the frames: a callback delivered after them would stay
        // queued. The second frame picks up work that was queued while the first one's batch ran.
        bridge.WaitIdle();
        Frames(2);
    }
};

TEST_F(OverseasAdsManagerTest, StartUpOpensTheBridgeAndRequestsTheInterstitialAndRewardedUnits) {
    OverseasAdsManager* manager = StartBridgeManager();
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AdManager Awake"));
    EXPECT_EQ(OverseasAdsManager::instance.get(), manager);
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), manager);
    EXPECT_EQ(manager->application, java.android.Application());
    const std::string activity = java.android.Activity().ToString();
    // ElementsAre fixes both order and count. The SDK callback is registered before the SDK is
    // initialised, and app-open gets just its callback here; its Init and the whole banner set-up
    // wait for the start-up completion.
    EXPECT_THAT(
        BridgeCalls(),
        ElementsAre(
            "OverSeasAdsManager.SetCallback(proxy)",
            "OverSeasAdsManager.InitSdkByActivity(" + activity + ", \"app-7\", \"sys-1\", \"gp\")",
            "Ads.InterstitialAd.getInstance()", "Ads.RewardedAd.getInstance()",
            "Ads.AppOpenAd.getInstance()", "AppOpen.SetCallback(proxy)",
            "Interstitial.Init(" + activity + ")", "Interstitial.SetCallback(proxy)",
            "Interstitial.reqInterstitialAd(\"pos-inter\")", "Rewarded.Init(" + activity + ")",
            "Rewarded.SetCallback(proxy)", "Rewarded.reqRewardAd(\"pos-reward\")"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "interstitialObject reqInterstitialAd"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Base Ads Manager Init Success!"));
}

TEST_F(OverseasAdsManagerTest, WithoutAnActivityTheStartUpEndsBeforeTheBridgeIsInitialised) {
    java.android.SetActivityPresent(false);
    OverseasAdsManager* manager = StartBridgeManager();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no current activity"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "getApplication"));
    EXPECT_TRUE(BridgeCalls().empty()) << "neither initialised nor any unit requested";
    // No proxy reached the bridge, which means the start-up stopped ahead of SetCallback and not
    // merely ahead of InitSdkByActivity.
    EXPECT_EQ(bridge.initProxy(), nullptr);

    // The game's requests then find no unit: logged, never thrown at the caller.
    manager->ShowNormalInterstitial();
    manager->ShowRewardAds(RewardType::GetGem, {});
    EXPECT_FALSE(manager->RewardedAdsIsReady());
    // The count spans the whole test, so start-up and the three requests above together log
    // exactly two warnings.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
}

TEST_F(OverseasAdsManagerTest, TheStartUpCompletionFromAJavaThreadSetsUpAppOpenAndBannerOnTheMain) {
    OverseasAdsManager* manager = StartBridgeManager();
    // Drops the start-up calls so that the list below holds just what the completion causes.
    java.scope->ClearCalls();
    ASSERT_TRUE(bridge.CompleteInit());
    bridge.WaitIdle();
    // The bridge's thread is already idle here, so a flag set directly in the Java callback would
    // show up as true.
    EXPECT_FALSE(manager->isSplashInited) << "nothing yet: the completion waits for the frame";
    Frames(1);
    EXPECT_TRUE(manager->isSplashInited);
    const std::string activity = java.android.Activity().ToString();
    EXPECT_THAT(BridgeCalls(),
                ElementsAre("AppOpen.Init(" + activity + ")", "AppOpen.SetPosId(\"pos-open\")",
                            "AppOpen.reqAppOpenAd()", "AppOpen.resumeReqAppOpenAd()",
                            "Ads.TemplateAds.getInstance()", "Banner.Init(" + activity + ")",
                            "Banner.SetCallback(proxy)", "Banner.reqTemplateAd(\"pos-banner\")"));
    // Calls into the bridge must come from the thread running the frames. Proxy entries are left
    // out because the completion itself arrives on the bridge's thread.
    for (const engine::java::JavaCall& call : java.scope->Calls()) {
        if (call.kind != engine::java::JavaCallKind::Proxy) {
            EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.ToString();
        }
    }
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "SDK Inited"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "banner reqTemplateAd"));
}

TEST_F(OverseasAdsManagerTest, ARewardExposedOnAJavaThreadIsPaidOnceOnTheMainThread) {
    OverseasAdsManager* manager = StartBridgeManager();
    MakeQueue();
    RewardCaller* caller = MakeCaller();
    bridge.SetRewardReady(true);
    EXPECT_TRUE(manager->RewardedAdsIsReady());
    manager->ShowRewardAds(RewardType::GetKeys, caller->Reward());
    EXPECT_EQ(bridge.showCount(Unit::Rewarded), 1);

    // The Java thread exposes the ad while the main thread runs frames.
    std::atomic<bool> exposed{false};
    // The short sleep lets the frame loop below get going first, so the exposure lands between
    // running frames. The jthread joins when destroyed, so a failed assertion can return early
    // while the lambda still refers to live locals.
    std::jthread javaSide([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        bridge.Fire(Unit::Rewarded, "onAdExpose");
        exposed = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return caller->rewards > 0; }));
    javaSide.join();
    // The extra frames give a duplicate payment the chance to appear before the count is checked.
    Settle();
    EXPECT_EQ(caller->rewards, 1);
    EXPECT_TRUE(caller->ranOnMainThread);
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::GetKeys) << "the bridge leaves the kind";
    EXPECT_EQ(AdEvents("Ad:Show:RewardedVideo:RavoSeasAds:"), 1) << "kinds past 9: no placement";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "bridge ads never freeze the game";
}

// Checks that a reward queued from inside a running batch is left for the next frame. The paid
// counter goes 1 after the first frame, 2 after the second, and stays 2 over two more.
TEST_F(OverseasAdsManagerTest, AnExposureRaisedWhileTheBatchRunsPaysOneFrameLaterExactlyOnce) {
    OverseasAdsManager* manager = StartBridgeManager();
    MakeQueue();
    // Inline delivery runs the callback on the thread that calls Fire, so the frames below can be
    // counted exactly without waiting for the bridge's thread.
    bridge.SetDelivery(engine::SdkDelivery::Inline);
    RewardCaller* caller = MakeCaller();
    int paid = 0;
    // A first reward whose payment exposes the next ad, as a Java thread would mid-batch.
    manager->ShowRewardAds(
        RewardType::Test, BaseAdsManager::RewardCallback::Owned(*caller, [&] {
            ++paid;
            if (paid == 1) {
                manager->ShowRewardAds(RewardType::Test, BaseAdsManager::RewardCallback::Owned(
                                                             *caller, [&paid] { ++paid; }));
                // Joining at once means the exposure is fully queued before the outer reward
                // returns. A queue that held its lock while running callbacks would hang here.
                std::jthread([this] { bridge.Fire(Unit::Rewarded, "onAdExpose"); }).join();
            }
        }));
    bridge.Fire(Unit::Rewarded, "onAdExpose");
    Frames(1);
    EXPECT_EQ(paid, 1);
    Frames(1);
    EXPECT_EQ(paid, 2);
    Frames(2);
    EXPECT_EQ(paid, 2);
}

// One row per ad unit, with the type and placement texts that its analytics events must carry.
struct UnitEventCase {
    Unit unit;
    const char* type;
    const char* placement;
};

// GoogleTest finds this overload by argument type and prints the unit's name in failure messages
// instead of raw bytes.
void PrintTo(const UnitEventCase& c, std::ostream* os) {
    *os << engine::FakeOverseasAdsBridge::ToText(c.unit);
}

class BridgeUnitEventsTest : public OverseasAdsManagerTest,
                             public ::testing::WithParamInterface<UnitEventCase> {};

// Fires the callbacks for one unit and checks the events built from its row; the interstitial's
// load, for example, must give "Ad:Loaded:Interstitial:RavoSeasAds:Interstitial". The completion
// is settled first because app-open and banner are not set up before it.
TEST_P(BridgeUnitEventsTest, EachUnitsCallbacksSendItsAdEventsFromTheJavaThread) {
    const UnitEventCase& c = GetParam();
    StartBridgeManager();
    bridge.CompleteInit();
    Settle();
    // The rewarded unit's placement comes from the current reward kind, which is why its row
    // expects "Double_Money". The other rows expect fixed placements.
    BaseAdsManager::rewardType = RewardType::DoubleMoney;
    for (const char* method : {"onAdLoaded", "onAdExpose", "onAdClick", "onAdDismissed"}) {
        ASSERT_TRUE(bridge.Fire(c.unit, method));
    }
    bridge.FireError(c.unit, 3, "internal");
    ASSERT_TRUE(bridge.Fire(c.unit, "onAdClose"));
    // No frame is run before the checks, so an event that was put off to the main thread would be
    // missing.
    bridge.WaitIdle();
    const std::string suffix = std::string(c.type) + ":RavoSeasAds:" + c.placement;
    EXPECT_THAT(analytics().EventTexts(),
                IsSupersetOf({"Ad:Loaded:" + suffix, "Ad:Show:" + suffix, "Ad:Clicked:" + suffix,
                              "Ad:FailedShow:" + suffix}));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AdClick"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AdDismissed"));
    for (const engine::SdkCall& call : analytics().log().Entries()) {
        if (call.text.starts_with("Ad:")) {
            EXPECT_FALSE(call.onMainThread) << call.text << " is sent where the bridge calls";
        }
    }
    // Runs the work the callbacks left for the main thread before the fixture is torn down.
    Settle();
}

// The name generator labels the cases by unit. GoogleTest needs these names to be unique and free
// of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Units, BridgeUnitEventsTest,
    ::testing::Values(UnitEventCase{Unit::AppOpen, "Video", "OpenApp"},
                      UnitEventCase{Unit::Interstitial, "Interstitial", "Interstitial"},
                      UnitEventCase{Unit::Rewarded, "RewardedVideo", "Double_Money"},
                      UnitEventCase{Unit::Banner, "Banner", "Banner"}),
    [](const auto& info) {
        return std::string(engine::FakeOverseasAdsBridge::ToText(info.param.unit));
    });

TEST_F(OverseasAdsManagerTest, EveryInterstitialRequestReachesTheBridge) {
    OverseasAdsManager* manager = StartBridgeManager();
    manager->ShowNormalInterstitial();
    // Thirty frames separate the requests, and the second must still go through: no minimum
    // interval holds it back.
    Frames(30);
    manager->ShowNormalInterstitial();
    EXPECT_EQ(bridge.showCount(Unit::Interstitial), 2);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "InterstitialAdActivity Show Intersitial"));
}

// The show count stays 0 through a full pause and resume before set-up, stays 0 on the next pause,
// and becomes 1 on the resume after it.
TEST_F(OverseasAdsManagerTest, ReturningFromTheBackgroundShowsTheAppOpenAdOnlyOnceItIsSetUp) {
    OverseasAdsManager* manager = StartBridgeManager();
    runtime->SimulatePause(true);
    runtime->SimulatePause(false);
    EXPECT_EQ(bridge.showCount(Unit::AppOpen), 0) << "not set up before the start-up completion";
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AppOpenAdActivity Resume: False"));

    bridge.CompleteInit();
    Settle();
    ASSERT_TRUE(manager->isSplashInited);
    runtime->SimulatePause(true);
    EXPECT_EQ(bridge.showCount(Unit::AppOpen), 0) << "going away shows nothing";
    runtime->SimulatePause(false);
    EXPECT_EQ(bridge.showCount(Unit::AppOpen), 1);
    runtime->SimulateFocus(false);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AppOpenAdActivity Focus: False"));
}

// The cross-promotion module has no provider until a rewarded ad loads, so its first request just
// logs a warning. After the load the same request shows an ad, sets the reward kind to Test and
// pays the module on exposure.
TEST_F(OverseasAdsManagerTest, EachRewardedLoadLendsTheModuleAProviderThatShowsATestReward) {
    OverseasAdsManager* manager = StartBridgeManager();
    MakeQueue();
    RewardCaller* module = MakeCaller("CrossPromotion");
    CrossPromotion::AdBridge::RequestRewardAd(module->Reward());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "未配置激励广告提供者"));

    bridge.Fire(Unit::Rewarded, "onAdLoaded");
    Settle();
    CrossPromotion::AdBridge::RequestRewardAd(module->Reward());
    EXPECT_EQ(bridge.showCount(Unit::Rewarded), 1);
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::Test);
    bridge.Fire(Unit::Rewarded, "onAdExpose");
    Settle();
    EXPECT_EQ(module->rewards, 1);

    // A provider lent by a manager that is gone shows nothing.
    engine::Destroy(*manager);
    // The frame lets the destruction go through before the module asks again; the show count must
    // then stay at 1.
    Frames(1);
    CrossPromotion::AdBridge::RequestRewardAd(module->Reward());
    EXPECT_EQ(bridge.showCount(Unit::Rewarded), 1);
}

TEST_F(OverseasAdsManagerTest, ABridgeCallThatThrowsIsLoggedAndTheCallerGoesOn) {
    OverseasAdsManager* manager = StartBridgeManager();
    // Each throw is armed for a single call. A failed show is swallowed, a failed readiness check
    // reads as not ready, and the two together leave exactly two error lines.
    java.scope->ThrowOnce(engine::FakeOverseasAdsBridge::kInterstitialClass, "showInterstitialAd",
                          "java.lang.IllegalStateException: not ready");
    java.scope->ThrowOnce(engine::FakeOverseasAdsBridge::kRewardedClass, "isReady",
                          "java.lang.IllegalStateException: gone");
    EXPECT_NO_THROW(manager->ShowNormalInterstitial());
    EXPECT_FALSE(manager->RewardedAdsIsReady());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace adstest
