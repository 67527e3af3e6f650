/*
 * Runs the ad manager base through a fake network and checks what the game sees: which manager
 * answers, which pacing numbers apply, when time and audio freeze, and when a reward is paid. A
 * manager registers on its first frame and reads its pacing values then, so a test prepares remote
 * values and time scale before starting it. Requests and SDK events go in through the manager, and
 * work raised on another thread takes effect in the next pumped frame. Pacing values, reward kind,
 * time scale and the current manager are shared state, which the tests read back directly.
 */
#include "ads/BaseAdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "ads/NullAdsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "tests/ads/AdsTest.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;
using RewardType = BaseAdsManager::RewardType;

class BaseAdsManagerTest : public AdsTest {};

// ---- the do-nothing manager, registration and fallback ----

TEST_F(BaseAdsManagerTest, BeforeAnyNetworkCallersGetANeverReadyManagerThatNeverPays) {
    // The queue is present so that a reward queued by mistake would run during the second of
    // frames below and raise the count; without one, a zero would prove little.
    MakeQueue();
    RewardCaller* caller = MakeCaller();
    BaseAdsManager& ads = BaseAdsManager::INSTANCE();

    EXPECT_FALSE(ads.IsAdNetwork());
    EXPECT_FALSE(ads.RewardedAdsIsReady());
    ads.ShowRewardAds(RewardType::DoubleMoney, caller->Reward());
    ads.ShowNormalInterstitial();
    ads.showForceInterstitial();
    ads.StopTime();
    Seconds(1.0f);

    EXPECT_EQ(caller->rewards, 0);
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::Null) << "shared reward state untouched";
    EXPECT_TRUE(engine::SocialSdk::Instance().AppEvents().empty()) << "no ad, so no ad click";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "no ad shows, so time runs on";
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(BaseAdsManagerTest, TheStartedManagerIsTheInstanceUntilItIsDestroyed) {
    auto* manager = Make("FakeNetwork")->AddComponent<FakeNetworkManager>();
    // Adding the component does not start it; that happens in the next frame, so the do-nothing
    // manager still answers between the two calls.
    EXPECT_FALSE(BaseAdsManager::INSTANCE().IsAdNetwork()) << "registers when it starts";
    Frames(1);
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), manager);

    engine::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_FALSE(BaseAdsManager::INSTANCE().IsAdNetwork()) << "falls back, never dangles";
    EXPECT_FALSE(BaseAdsManager::INSTANCE().RewardedAdsIsReady());

    FakeNetworkManager* next = StartNetwork("NextNetwork");
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), next) << "a later manager may register again";
}

TEST_F(BaseAdsManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheInstance) {
    FakeNetworkManager* first = StartNetwork("First");
    auto* second = Make("Second")->AddComponent<FakeNetworkManager>();
    // The handle is taken while the object still exists, because the raw pointer must not be used
    // after the frame that removes it; the handle then tests false.
    const engine::Handle<engine::GameObject> secondObject(&second->gameObject());
    Frames(1);

    EXPECT_FALSE(secondObject) << "destroyed";
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), first);
    EXPECT_EQ(first->initCalls, 1);
}

TEST_F(BaseAdsManagerTest, StartUpInitialisesEverythingAndSurvivesSceneLoads) {
    auto* overlay = Make("DebugManager")->AddComponent<RecordingOverlay>();
    // 0.75 is neither frozen nor normal speed, so finding it in originTimeScale shows the scale
    // was read at start-up. It has to be set before StartNetwork for that reason.
    engine::Time::setTimeScale(0.75f);
    FakeNetworkManager* manager = StartNetwork();

    EXPECT_EQ(analytics().initializeCount(), 1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(manager->initCalls, 1);
    EXPECT_EQ(manager->gameObject().scene(), &runtime->persistentScene());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Base Ads Manager Init Success!"));
    // Both records hold the AFK, forced and interstitial values in that order and go to the
    // overlay. They are not the values in force: without remote keys AFK_ADS is 20, though both
    // records say 15.
    EXPECT_THAT(overlay->defaults, ElementsAre(AdTimerOverlay::PacingValues{15, 60, 25}));
    EXPECT_THAT(overlay->remotes, ElementsAre(AdTimerOverlay::PacingValues{15, 60, 50}));
    EXPECT_FLOAT_EQ(manager->originTimeScale, 0.75f);
}

TEST_F(BaseAdsManagerTest, ANetworkThatFailsToStartStillLeavesARegisteredSurvivingManager) {
    analytics().FireRemoteConfigsUpdated();
    auto* manager = Make("FakeNetwork")->AddComponent<FakeNetworkManager>();
    manager->failInit = true;
    Frames(1);

    EXPECT_EQ(&BaseAdsManager::INSTANCE(), manager);
    EXPECT_EQ(manager->gameObject().scene(), &runtime->persistentScene());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "network refused to start"));
    EXPECT_FALSE(log.contains("Base Ads Manager Init Success!")) << "no success after a failure";
}

// ---- pacing values ----

struct PacingCase {
    const char* label;
    std::map<std::string, std::string> remote;  // keys the service holds
    float interAds;
    int startAdsLv;
    float afkAds;
    float forceAds;
    int rejected;  // values logged as unusable
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// otherwise it would dump the bytes of the struct.
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.label;
}

class PacingValuesTest : public BaseAdsManagerTest,
                         public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingValuesTest, EachValueIsReadOnItsOwnAndABadOneKeepsItsKeysDefault) {
    const PacingCase& c = GetParam();
    for (const auto& [key, value] : c.remote) {
        analytics().SetRemoteConfigValue(key, value);
    }
    // FORCE_ADS goes from 180 to 60 in start-up even with no key, so a 180 afterwards would mean
    // its default was not applied. The fields are static, so this check also catches values left
    // behind by an earlier case.
    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 25.0f) << "class defaults until start-up";
    EXPECT_FLOAT_EQ(BaseAdsManager::FORCE_ADS, 180.0f);

    FakeNetworkManager* manager = StartNetwork();

    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, c.interAds);
    EXPECT_EQ(BaseAdsManager::START_ADS_LV, c.startAdsLv);
    EXPECT_EQ(manager->ReturnADStartLvl(), c.startAdsLv);
    EXPECT_FLOAT_EQ(BaseAdsManager::AFK_ADS, c.afkAds);
    EXPECT_FLOAT_EQ(BaseAdsManager::FORCE_ADS, c.forceAds);
    EXPECT_EQ(static_cast<int>(log.count(engine::LogLevel::Warning)), c.rejected);
    EXPECT_EQ(manager->initCalls, 1) << "start-up goes on to the SDK";
    EXPECT_EQ(manager->gameObject().scene(), &runtime->persistentScene());
}

// INTER_ADS and FORCE_ADS are read as decimals, START_ADS_LV and AFK_ADS as whole numbers. In the
// third case 12.5 is taken for INTER_ADS, but AFK_ADS refuses it and stays at 20, which gives one
// warning; the spaces around 45 are accepted. Text such as 1,5, abc, nan, inf or nothing at all
// counts as rejected, and so does 1e3 for a whole number. Zero is valid except for FORCE_ADS,
// whose period must be positive.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfiguration, PacingValuesTest,
    ::testing::Values(
        PacingCase{"NoKeys", {}, 25, 3, 20, 60, 0},
        PacingCase{
            "AllGood",
            {{"INTER_ADS", "40"}, {"START_ADS_LV", "5"}, {"AFK_ADS", "15"}, {"FORCE_ADS", "90"}},
            40,
            5,
            15,
            90,
            0},
        PacingCase{"DecimalOnlyWhereADecimalIsRead",
                   {{"INTER_ADS", "12.5"}, {"AFK_ADS", "12.5"}, {"FORCE_ADS", " 45 "}},
                   12.5f,
                   3,
                   20,
                   45,
                   1},
        PacingCase{"CommaDecimalIsNotANumber",
                   {{"INTER_ADS", "1,5"}, {"START_ADS_LV", "4"}, {"FORCE_ADS", "1,5"}},
                   25,
                   4,
                   20,
                   60,
                   2},
        PacingCase{
            "OneBadValueLeavesTheOthers",
            {{"INTER_ADS", "30"}, {"START_ADS_LV", "abc"}, {"AFK_ADS", "10"}, {"FORCE_ADS", "120"}},
            30,
            3,
            10,
            120,
            1},
        PacingCase{
            "EmptyAndNotFinite",
            {{"INTER_ADS", "nan"}, {"START_ADS_LV", ""}, {"AFK_ADS", "1e3"}, {"FORCE_ADS", "inf"}},
            25,
            3,
            20,
            60,
            4},
        PacingCase{
            "NegativeAndZeroPeriod",
            {{"INTER_ADS", "-5"}, {"START_ADS_LV", "-1"}, {"AFK_ADS", "-3"}, {"FORCE_ADS", "0"}},
            25,
            3,
            20,
            60,
            4},
        PacingCase{"ZeroWhereZeroMeansSomething",
                   {{"INTER_ADS", "0"}, {"START_ADS_LV", "0"}, {"AFK_ADS", "0"}},
                   0,
                   0,
                   0,
                   60,
                   0}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.label; });

TEST_F(BaseAdsManagerTest, PacingValuesAreLoggedAsTwoLines) {
    analytics().SetRemoteConfigValue("INTER_ADS", "12.5");
    StartNetwork();
    // Each line joins two values with an underscore: interstitial seconds and start level first,
    // then AFK and forced seconds. Whole values print without a decimal part.
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "12.5_3"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "20_60"));
}

TEST_F(BaseAdsManagerTest, AnUnreadableServiceKeepsEveryDefaultAndStartUpGoesOn) {
    // A value other than the default is stored first, so the 25 below proves the failed read was
    // abandoned rather than that the key was absent.
    analytics().SetRemoteConfigValue("INTER_ADS", "40");
    analytics().FailRemoteReads("remote configuration store closed");
    FakeNetworkManager* manager = StartNetwork();

    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 25.0f);
    EXPECT_EQ(BaseAdsManager::START_ADS_LV, 3);
    EXPECT_FLOAT_EQ(BaseAdsManager::AFK_ADS, 20.0f);
    EXPECT_FLOAT_EQ(BaseAdsManager::FORCE_ADS, 60.0f);
    EXPECT_EQ(manager->initCalls, 1);
    EXPECT_EQ(manager->gameObject().scene(), &runtime->persistentScene());
}

// ---- freezing time and audio ----

TEST_F(BaseAdsManagerTest, AFullScreenAdFreezesTimeAndAudioAndItsCloseRestoresTheStartScale) {
    FakeNetworkManager* manager = StartNetwork();
    int parkRestarts = 0;
    BaseAdsManager::onFullScreenAdPause += [&parkRestarts] { ++parkRestarts; };
    // Half speed differs from both the frozen 0 and the start-up 1, so the restored scale tells
    // which of the two moments was remembered.
    engine::Time::setTimeScale(0.5f);  // whatever the scale was when the ad appeared

    manager->StopTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    manager->ResetTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the scale recorded at start-up";
    EXPECT_FALSE(engine::AudioListener::pause());
    manager->OnApplicationPauseOnAds(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    manager->OnApplicationPauseOnAds(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(parkRestarts, 4);
}

TEST_F(BaseAdsManagerTest, DisplayCallbacksFromAnSdkThreadApplyOnTheMainThreadNextFrame) {
    FakeNetworkManager* manager = StartNetwork();
    // Joining at once means StopTime has returned before the scale is read, so the unchanged 1.0
    // is not just a thread that has yet to run.
    std::thread([manager] { manager->StopTime(); }).join();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "not touched from the SDK thread";
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());

    std::thread([manager] { manager->ResetTime(); }).join();
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(BaseAdsManagerTest, AnAdClosingAfterItsManagerIsGoneStillUnfreezesTheGame) {
    FakeNetworkManager* manager = StartNetwork();
    // Called on the main thread, the freeze applies at once. The reset from the other thread is
    // still waiting when the manager is destroyed, so the queued work must be able to finish
    // without it.
    manager->StopTime();
    std::thread([manager] { manager->ResetTime(); }).join();
    engine::DestroyImmediate(manager->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(BaseAdsManagerTest, AnSdkKeepsADisplayCallbackThatOutlivesItsManager) {
    FakeNetworkManager* manager = StartNetwork();
    // Copied while the manager is alive. The SDK thread calls this copy and leaves the manager
    // pointer alone, since the main thread destroys that object half-way through.
    const std::function<void(bool)> display = manager->AdPauseCallback();
    // The SDK thread flips the ad on and off while the game runs frames and, half-way, loses
    // its ad manager; the last call is the ad closing.
    constexpr int kCalls = 400;
    std::atomic<int> made{0};
    std::jthread sdk([&] {
        for (int i = 0; i < kCalls; ++i) {
            display(i % 2 == 0);
            // Stored after the call returns, so a count of n means n calls are complete; 401
            // therefore includes the closing one.
            made.store(i + 1);
            if (i % 16 == 0) {
                std::this_thread::yield();
            }
        }
        display(false);
        made.store(kCalls + 1);
    });
    EXPECT_TRUE(runtime->PumpUntil([&] { return made.load() >= kCalls / 2; }, 10.0f));
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_TRUE(runtime->PumpUntil([&] { return made.load() == kCalls + 1; }, 10.0f));
    sdk.join();
    // The closing call may arrive after the last pumped frame has handled its work, so one more
    // frame is needed to apply it.
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the closing ad unfroze the game";
    EXPECT_FALSE(engine::AudioListener::pause());
}

// ---- rewarded ads ----

TEST_F(BaseAdsManagerTest, ARewardRunsOnlyThroughTheQueueOnTheMainThread) {
    MakeQueue();
    FakeNetworkManager* manager = StartNetwork();
    RewardCaller* caller = MakeCaller();

    manager->ShowRewardAds(RewardType::DoubleMoney, caller->Reward());
    EXPECT_EQ(manager->rewardedShows, 1);
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::DoubleMoney);
    EXPECT_EQ(manager->GetGAPlacementByRewardType(), "Double_Money");
    EXPECT_THAT(engine::SocialSdk::Instance().AppEventTexts(), ElementsAre("Ad_click"));
    EXPECT_THAT(engine::EventAnalyticsSdk::Instance().EventTexts(), ElementsAre("Ad_click"));

    // The grant only puts the reward in the queue; the next frame runs it. The three further
    // frames below show that the entry is removed once it has run.
    manager->GrantFromSdkThread();
    EXPECT_EQ(caller->rewards, 0) << "never on the SDK thread";
    Frames(1);
    EXPECT_EQ(caller->rewards, 1);
    EXPECT_TRUE(caller->ranOnMainThread);
    Frames(3);
    EXPECT_EQ(caller->rewards, 1);
}

TEST_F(BaseAdsManagerTest, TwoRequestsBeforeAGrantPayOnlyTheSecondOnce) {
    MakeQueue();
    FakeNetworkManager* manager = StartNetwork();
    RewardCaller* first = MakeCaller("First");
    RewardCaller* second = MakeCaller("Second");

    // The manager holds one pending request. The second replaces the callback and the reward kind
    // of the first, so the single grant pays Second and First gets nothing.
    manager->ShowRewardAds(RewardType::Revive, first->Reward());
    manager->ShowRewardAds(RewardType::GetSkin, second->Reward());
    EXPECT_EQ(manager->GetGAPlacementByRewardType(), "Get_Skin");
    manager->GrantFromSdkThread();
    Frames(2);

    EXPECT_EQ(first->rewards, 0);
    EXPECT_EQ(second->rewards, 1);
}

TEST_F(BaseAdsManagerTest, AGrantForACallerThatIsGoneIsSkipped) {
    MakeQueue();
    FakeNetworkManager* manager = StartNetwork();
    RewardCaller* gone = MakeCaller("Gone");
    // A local counter, not a field of the caller, records a wrongful run, because the caller is
    // already destroyed when the queue gets to it.
    int ranAnyway = 0;
    manager->ShowRewardAds(RewardType::SkipLevel, BaseAdsManager::RewardCallback::Owned(
                                                      *gone, [&ranAnyway] { ++ranAnyway; }));

    // Granted on the SDK thread, then the panel goes before the queue's next run.
    manager->GrantFromSdkThread();
    engine::DestroyImmediate(gone->gameObject());
    Frames(1);
    // And a grant that arrives later still.
    manager->GrantFromSdkThread();
    Frames(1);

    EXPECT_EQ(ranAnyway, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(BaseAdsManagerTest, EveryRewardKindHasItsPlacementText) {
    // Kinds without a placement give an empty text rather than an error, and the cast 99 checks
    // that a value outside the enumeration does the same.
    const std::vector<std::pair<RewardType, const char*>> placements = {
        {RewardType::Null, ""},
        {RewardType::GetMoney, "Get_Money"},
        {RewardType::DoubleMoney, "Double_Money"},
        {RewardType::Upgrade, "Upgrade"},
        {RewardType::GetSkin, "Get_Skin"},
        {RewardType::Revive, "Revive"},
        {RewardType::SkinProgress, "SkinProgress"},
        {RewardType::Test, "Test"},
        {RewardType::Reply, "Reply"},
        {RewardType::SkipLevel, "SkipLevel"},
        {RewardType::X5GemReward, ""},
        {RewardType::GetGem, ""},
        {RewardType::GetKeys, ""},
        {RewardType::UseSlider, ""},
        {RewardType::GetNewCar, ""},
        {RewardType::Park_GetGem, ""},
        {static_cast<RewardType>(99), ""},
    };
    for (const auto& [type, text] : placements) {
        BaseAdsManager::rewardType = type;
        EXPECT_EQ(BaseAdsManager::INSTANCE().GetGAPlacementByRewardType(), text)
            << static_cast<int>(type);
    }
}

// ---- forced interstitial ----

class ForcedInterstitialTest : public BaseAdsManagerTest {
  protected:
    // Small steps put the checks around 55 s and 60 s on separate frames. 0.05 is not exact in
    // binary, so 55 s is checked from 54.8 and 55.2 rather than on the mark.
    static constexpr float kStep = 0.05f;

    // The scene's "CountDown" object with its inner "CountDown" shown for the last seconds.
    engine::GameObject* MakeCountdown() {
        engine::GameObject* holder = Make("CountDown");
        engine::GameObject* inner = Make("CountDown");
        inner->SetParent(holder);
        inner->SetActive(false);
        return inner;
    }
    void Run(float seconds) { Seconds(seconds, kStep); }
};

TEST_F(ForcedInterstitialTest, ACycleShowsTheCountdownThenAsksForAnAdAndStartsAgain) {
    auto* overlay = Make("DebugManager")->AddComponent<RecordingOverlay>();
    engine::GameObject* countdown = MakeCountdown();
    FakeNetworkManager* manager = StartNetwork();  // FORCE_ADS is the remote default, 60
    manager->showForceInterstitial();
    manager->showForceInterstitial();  // ignored while one runs

    // The checks fall at 54.8, 55.2, 59.7 and 60.0 s of game time: hidden, shown, no ad yet, ad
    // asked for. With a 60 s period the countdown therefore covers the last five.
    Run(54.8f);
    EXPECT_FALSE(countdown->activeSelf());
    Run(0.4f);
    EXPECT_TRUE(countdown->activeSelf()) << "shown for the last 5 s";
    Run(4.5f);
    EXPECT_EQ(manager->interstitials, 0);
    Run(0.3f);
    EXPECT_EQ(manager->interstitials, 1) << "asked for just before 60 s";
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(overlay->forceResets, 1);
    ASSERT_FALSE(overlay->forceTimes.empty());
    EXPECT_LT(overlay->forceTimes.back(), 5.0f) << "the next cycle reports from 0 again";
    EXPECT_TRUE(manager->crunning);

    Run(60.0f);
    EXPECT_EQ(manager->interstitials, 2) << "one per cycle";
}

TEST_F(ForcedInterstitialTest, WithoutOverlayOrCountdownObjectTheTimerStillRuns) {
    FakeNetworkManager* manager = StartNetwork();
    manager->showForceInterstitial();
    Run(60.5f);
    EXPECT_EQ(manager->interstitials, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ForcedInterstitialTest, AFullScreenAdStopsTheForcedCount) {
    FakeNetworkManager* manager = StartNetwork();
    manager->showForceInterstitial();
    Run(30.0f);
    // 30 s are counted before the ad and 30.5 s after it, just over the period together. If the 60
    // s in between counted, an ad would come during the freeze; if the count restarted, none would
    // come by the end.
    manager->StopTime();
    Run(60.0f);
    EXPECT_EQ(manager->interstitials, 0);
    manager->ResetTime();
    Run(30.5f);
    EXPECT_EQ(manager->interstitials, 1);
}

}  // namespace
}  // namespace adstest
