/*
 * Drives the mediation ad manager with a scripted SDK and checks the calls it makes, the events it
 * reports and the effect on time, pacing and rewards. Ad units are loaded when initialisation
 * completes. From then on a test fires SDK events: a load readies an ad, a display freezes time, a
 * close restores it and loads again, and a grant pays through the reward queue. Interstitial and
 * rewarded failures share one back-off, and revenue goes to tracking, analytics and the overlay.
 * Pacing and retries run on game time, so tests wait by pumping frames.
 */
#include "ads/MAXAdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Time.h"
#include "tests/ads/AdNetworkTest.h"

namespace adstest {
namespace {

using engine::MediationAdEvent;
using engine::MediationAdFormat;
using ::testing::ElementsAre;
using RewardType = BaseAdsManager::RewardType;

class MAXAdsManagerTest : public AdNetworkTest {
  protected:
    // Steps of a quarter second: exact in binary, so timers land on whole seconds.
    static constexpr float kStep = 0.25f;
    // The cast drops any part of a step, so waits should be multiples of 0.25 s; 4.75 s gives 19
    // frames.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kStep), kStep); }

    static void Load(MediationAdFormat format, const std::string& unit) {
        mediation().FireEvent(format, MediationAdEvent::Loaded, unit);
    }
    static void Fire(MediationAdFormat format, MediationAdEvent event, const std::string& unit) {
        mediation().FireEvent(format, event, unit);
    }
};

// ---- start-up ----

TEST_F(MAXAdsManagerTest, StartsTheSdkWithTheDeploymentKeyAndSetsUpTheUnitsOnceItIsInitialised) {
    // false leaves the SDK uninitialised, which opens a gap for checking that no unit is loaded
    // until CompleteInitialization is called.
    MAXAdsManager* manager = StartMediation(false);
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), manager);
    EXPECT_EQ(mediation().sdkKey(), std::string(kTestSdkKey));
    EXPECT_TRUE(analytics().subscribedToMediationImpressions());
    EXPECT_EQ(Calls("LoadAd(Rewarded, unit-reward)"), 0) << "nothing before the SDK is up";
    EXPECT_FALSE(manager->RewardedAdsIsReady());
    manager->ShowNormalInterstitial();
    Wait(30.0f);
    EXPECT_EQ(Calls("ShowAd(Interstitial, unit-inter)"), 0) << "no cooldown before the SDK";

    mediation().CompleteInitialization();
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "applovin SDK Init Success!"));
    // The matcher accepts the calls in any order and with others among them, so it fixes what is
    // set up but not the sequence.
    EXPECT_THAT(
        mediation().CallTexts(),
        ::testing::IsSupersetOf(
            {"LoadAd(AppOpen, unit-open)", "LoadAd(Interstitial, unit-inter)",
             "LoadAd(Rewarded, unit-reward)", "CreateBanner(unit-banner, BottomCenter)",
             "SetBannerBackgroundColor(unit-banner, 0, 0, 0, 1)", "HideBanner(unit-banner)"}));
    ASSERT_TRUE(mediation().bannerBackground("unit-banner"));
    EXPECT_FALSE(mediation().bannerShown("unit-banner"));
    // The key must not reach the log or the recorded call texts. It is searched for as a
    // substring, so a line that merely contains it fails too.
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find(kTestSdkKey), std::string::npos) << line.text;
    }
    for (const std::string& call : mediation().CallTexts()) {
        EXPECT_EQ(call.find(kTestSdkKey), std::string::npos) << call;
    }
}

TEST_F(MAXAdsManagerTest, WithoutADeploymentKeyItWarnsAndStillStartsTheSdk) {
    // Removes the key that the fixture supplied; it has to come before start-up, when the setting
    // is read.
    engine::DeploymentSettings::Reset();
    StartMediation(false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "mediation.sdk_key"));
    EXPECT_EQ(mediation().sdkKey(), std::string());
}

TEST_F(MAXAdsManagerTest, AnSdkThatIsInitialisedAlreadySetsUpNoUnit) {
    // With the SDK ready before the manager starts, the manager neither initialises it again nor
    // sets up units, as the set-up belongs to the initialisation it skips.
    mediation().CompleteInitialization();
    StartMediation(false);
    EXPECT_EQ(Calls("InitializeSdk()"), 0);
    EXPECT_EQ(Calls("LoadAd(Interstitial, unit-inter)"), 0);
}

TEST_F(MAXAdsManagerTest, TheDependencyCheckFetchesTheAppOrLogsTheFailedStatus) {
    engine::EventAnalyticsSdk& events = engine::EventAnalyticsSdk::Instance();
    events.SetDependencyStatus(engine::EventAnalyticsSdk::DependencyStatus::UnavailableMissing);
    StartMediation();
    // The check finishes on an SDK thread, so its effects are read only after that thread is idle;
    // reading sooner would be a race.
    events.WaitIdle();
    EXPECT_EQ(events.defaultAppCount(), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "UnavailableMissing"));
    const auto check = events.log().Entries();
    ASSERT_FALSE(check.empty());
    EXPECT_FALSE(check.back().onMainThread) << "the continuation runs on the SDK's thread";
}

// ---- app-open ----

TEST_F(MAXAdsManagerTest, TheAppOpenAdShowsOnceOnItsFirstLoadAndFreezesTimeWhileItShows) {
    // This is the scale the close must bring back, so it is fixed before the manager starts and
    // records it.
    engine::Time::setTimeScale(1.0f);
    MAXAdsManager* manager = StartMediation();
    Load(MediationAdFormat::AppOpen, "unit-open");
    EXPECT_EQ(Calls("ShowAd(AppOpen, unit-open)"), 1);
    EXPECT_EQ(AdEvents("Ad:Show:Interstitial:applovin:OpenApp"), 1);
    EXPECT_FALSE(manager->canOpenAd);
    EXPECT_TRUE(manager->appopened);

    Fire(MediationAdFormat::AppOpen, MediationAdEvent::Displayed, "unit-open");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    Fire(MediationAdFormat::AppOpen, MediationAdEvent::Hidden, "unit-open");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(Calls("LoadAd(AppOpen, unit-open)"), 2) << "loaded again after it closes";

    // A second load completes like the first, but canOpenAd is already false, so the show count
    // stays at 1 while the ad remains loaded.
    Load(MediationAdFormat::AppOpen, "unit-open");
    EXPECT_EQ(Calls("ShowAd(AppOpen, unit-open)"), 1) << "but never shown again";

    // A failed load is reported under the FailedShow event, the same name a failed display uses
    // for interstitials.
    mediation().FireLoadFailed(MediationAdFormat::AppOpen, "unit-open", {"NoFill", "none"});
    EXPECT_EQ(AdEvents("Ad:FailedShow:Interstitial:applovin:OpenApp"), 1);
}

// ---- interstitial pacing ----

struct PacingCase {
    const char* label;
    float secondsSinceLast;
    bool shows;
};

void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.label;
}

class InterstitialPacingTest : public MAXAdsManagerTest,
                               public ::testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacingTest, ALevelEndShowsAnInterstitialOnlyOnceTheCooldownHasPassed) {
    const PacingCase& c = GetParam();
    MAXAdsManager* manager = StartMediation();
    Wait(c.secondsSinceLast);
    manager->ShowNormalInterstitial();
    // The comparison is strict: 25 s against a cooldown of 25 shows nothing, 26 s does.
    EXPECT_EQ(Calls("ShowAd(Interstitial, unit-inter)"), c.shows ? 1 : 0);
    EXPECT_FLOAT_EQ(manager->LoopInterstitialCD, 25.0f) << "INTER_ADS once the cooldown runs";
    // A refused request leaves the timer as it is, so 20 s of waiting is kept; a granted one sets
    // it back to 0.
    EXPECT_FLOAT_EQ(manager->_loopInterstitialTimer, c.shows ? 0.0f : c.secondsSinceLast);
}

INSTANTIATE_TEST_SUITE_P(Cooldown, InterstitialPacingTest,
                         ::testing::Values(PacingCase{"too_soon", 20.0f, false},
                                           PacingCase{"exactly_the_cooldown", 25.0f, false},
                                           PacingCase{"past_the_cooldown", 26.0f, true}));

TEST_F(MAXAdsManagerTest, PacingRestartsAfterARewardAndStopsWhileTimeIsFrozen) {
    MAXAdsManager* manager = StartMediation();
    MakeQueue();
    RewardCaller* caller = MakeCaller();
    Load(MediationAdFormat::Rewarded, "unit-reward");
    Wait(20.0f);
    manager->ShowRewardAds(RewardType::DoubleMoney, caller->Reward());
    Fire(MediationAdFormat::Rewarded, MediationAdEvent::ReceivedReward, "unit-reward");
    // The grant at 20 s sets the timer to 0, so after this wait it reads 10. Without that reset it
    // would be at 30, past the 25 s limit, and an ad would show.
    Wait(10.0f);
    manager->ShowNormalInterstitial();
    EXPECT_EQ(Calls("ShowAd(Interstitial, unit-inter)"), 0) << "10 s after the grant";

    engine::Time::setTimeScale(0.0f);
    Wait(30.0f);
    manager->ShowNormalInterstitial();
    EXPECT_EQ(Calls("ShowAd(Interstitial, unit-inter)"), 0) << "frozen time does not count";
    engine::Time::setTimeScale(1.0f);
    // The frozen 30 s added nothing, so the timer goes from 10 to 26 and passes the limit.
    Wait(16.0f);
    manager->ShowNormalInterstitial();
    EXPECT_EQ(Calls("ShowAd(Interstitial, unit-inter)"), 1);
}

TEST_F(MAXAdsManagerTest, PacedInterstitialsResetTheCooldownAndTellTheOverlayEvenWithNoAdLoaded) {
    struct InterTimes : RecordingOverlay {
        int shown = 0;
        void setInterTime() override { ++shown; }
    };
    auto* overlay = Make("DebugManager")->AddComponent<InterTimes>();
    MAXAdsManager* manager = StartMediation();
    Wait(26.0f);
    manager->ShowNormalInterstitial();  // the SDK has no interstitial loaded
    EXPECT_EQ(Calls("ShowAd(Interstitial, unit-inter)"), 1) << "asked without a readiness test";
    EXPECT_FLOAT_EQ(manager->_loopInterstitialTimer, 0.0f);
    EXPECT_EQ(overlay->shown, 1);
}

TEST_F(MAXAdsManagerTest, InterstitialEventsReachTheAnalyticsAndAFailedDisplayReloadsAtOnce) {
    StartMediation();
    int closes = 0;
    // INSTANCE() gives the running manager only after StartMediation; a handler added earlier
    // would sit on the do-nothing manager and not be called.
    BaseAdsManager::INSTANCE().onCloseInterstitial +=
        engine::Event<>::Handler([&closes] { ++closes; });
    Load(MediationAdFormat::Interstitial, "unit-inter");
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "开始加载插页广告"));
    Fire(MediationAdFormat::Interstitial, MediationAdEvent::Displayed, "unit-inter");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Fire(MediationAdFormat::Interstitial, MediationAdEvent::Clicked, "unit-inter");
    Fire(MediationAdFormat::Interstitial, MediationAdEvent::Hidden, "unit-inter");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "关闭插页广告"));
    EXPECT_EQ(closes, 1);
    // This event is built in full because it carries an error record, which FireEvent has no
    // argument for.
    mediation().Fire({MediationAdFormat::Interstitial,
                      MediationAdEvent::DisplayFailed,
                      "unit-inter",
                      {},
                      {"AdDisplayFailed", "broken"}});
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "播放插页广告失败AdDisplayFailed"));
    // The third load comes without any wait, so a failed display bypasses the back-off that failed
    // loads go through.
    EXPECT_EQ(Calls("LoadAd(Interstitial, unit-inter)"), 3)
        << "first load, after close, after fail";
    EXPECT_EQ(AdEvents("Ad:Show:Interstitial:applovin:Interstitial"), 1);
    EXPECT_EQ(AdEvents("Ad:Clicked:Interstitial:applovin:Interstitial"), 1);
    EXPECT_EQ(AdEvents("Ad:FailedShow:Interstitial:applovin:Interstitial"), 1);
}

// ---- load retry ----

TEST_F(MAXAdsManagerTest, FailedLoadsRetryWithABackOffOnTheGameClockThatEitherUnitsLoadResets) {
    StartMediation();
    const double start = engine::Time::timeAsDouble();
    const auto failInterstitial = [] {
        mediation().FireLoadFailed(MediationAdFormat::Interstitial, "unit-inter",
                                   {"NoFill", "no fill"});
    };
    // The interstitial and rewarded units share one failure count. Three interstitial failures
    // wait 2, 4 and 8 s and reload at 2, 6 and 14. The rewarded failure at 14 is the fourth, so it
    // waits 16 s and reloads at 30. The rewarded load then clears the count, and the next
    // interstitial failure waits 2 s and reloads at 32.
    failInterstitial();
    Wait(2.0f);
    failInterstitial();
    Wait(4.0f);
    failInterstitial();
    Wait(8.0f);
    mediation().FireLoadFailed(MediationAdFormat::Rewarded, "unit-reward", {"NoFill", "none"});
    Wait(16.0f);
    Load(MediationAdFormat::Rewarded, "unit-reward");
    failInterstitial();
    Wait(2.0f);

    std::vector<double> retries;
    // Times are taken relative to start-up, so the first entry is the initial load at 0 and the
    // later ones are retries.
    for (const double at : TimesOf("LoadAd(Interstitial, unit-inter)")) {
        retries.push_back(at - start);
    }
    const auto at = [](double seconds) { return ::testing::DoubleNear(seconds, 1e-6); };
    EXPECT_THAT(retries, ElementsAre(at(0), at(2), at(6), at(14), at(32)))
        << "2, 4 and 8 s, then 2 s once the rewarded unit has loaded";
    std::vector<double> rewarded;
    for (const double at : TimesOf("LoadAd(Rewarded, unit-reward)")) {
        rewarded.push_back(at - start);
    }
    EXPECT_THAT(rewarded, ElementsAre(at(0), at(30))) << "the fourth failure waits 16 s";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "加载插页广告失败no fill"));
}

TEST_F(MAXAdsManagerTest, TheBackOffDoublesUpToSixtyFourSeconds) {
    std::vector<float> delays;
    for (int attempt = 1; attempt <= 8; ++attempt) {
        // Attempts count from 1. The delay is two to the power of the attempt, held at the sixth:
        // 2 for attempt 1, 64 for attempt 6 and for 7 and 8.
        delays.push_back(MAXAdsManager::RetryDelaySeconds(attempt));
    }
    EXPECT_THAT(delays, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));
}

// ---- rewarded ----

TEST_F(MAXAdsManagerTest, ARewardedAdShowsOnlyWhenReadyAndPaysOnceOnTheMainThread) {
    MAXAdsManager* manager = StartMediation();
    MakeQueue();
    RewardCaller* caller = MakeCaller();
    // The request is made before anything is loaded. It writes its log lines but makes no show
    // call, and the Ad_show counts below include just the later request that reached an ad.
    manager->ShowRewardAds(RewardType::DoubleMoney, caller->Reward());
    EXPECT_EQ(Calls("ShowAd(Rewarded, unit-reward)"), 0) << "not ready: nothing shows";
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Reward is Loaded? :False DoubleMoney"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Show reward ads success!DoubleMoney"));

    Load(MediationAdFormat::Rewarded, "unit-reward");
    EXPECT_TRUE(manager->RewardedAdsIsReady());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Reward PlacementId:unit-reward"));
    manager->ShowRewardAds(RewardType::DoubleMoney, caller->Reward());
    EXPECT_EQ(Calls("ShowAd(Rewarded, unit-reward)"), 1);
    EXPECT_EQ(CountOf(engine::SocialSdk::Instance().AppEventTexts(), "Ad_show"), 1);
    EXPECT_EQ(CountOf(engine::EventAnalyticsSdk::Instance().EventTexts(), "Ad_show"), 1);

    Fire(MediationAdFormat::Rewarded, MediationAdEvent::Displayed, "unit-reward");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(AdEvents("Ad:Show:RewardedVideo:applovin:Double_Money"), 1);
    // The first grant uses up the pending callback and sets the kind to Null, so the second finds
    // nothing to pay. The kind is cleared before the queue runs, so a reward callback cannot rely
    // on reading it from the shared field.
    Fire(MediationAdFormat::Rewarded, MediationAdEvent::ReceivedReward, "unit-reward");
    Fire(MediationAdFormat::Rewarded, MediationAdEvent::ReceivedReward, "unit-reward");
    EXPECT_EQ(caller->rewards, 0) << "the grant waits for the queue's next run";
    EXPECT_EQ(BaseAdsManager::rewardType, RewardType::Null);
    Fire(MediationAdFormat::Rewarded, MediationAdEvent::Hidden, "unit-reward");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(3);
    EXPECT_EQ(caller->rewards, 1) << "a repeated grant of one ad pays nothing more";
    EXPECT_TRUE(caller->ranOnMainThread);
    EXPECT_EQ(Calls("LoadAd(Rewarded, unit-reward)"), 2) << "loaded again after it closes";
}

TEST_F(MAXAdsManagerTest, AGrantForAPanelThatIsGoneIsNeverPaid) {
    MAXAdsManager* manager = StartMediation();
    MakeQueue();
    RewardCaller* caller = MakeCaller();
    Load(MediationAdFormat::Rewarded, "unit-reward");
    int paid = 0;
    manager->ShowRewardAds(RewardType::X5GemReward,
                           BaseAdsManager::RewardCallback::Owned(*caller, [&paid] { ++paid; }));
    engine::Destroy(caller->gameObject());
    // This frame completes the destruction before the grant arrives, so the callback is queued for
    // an owner that has already gone.
    Frames(1);
    Fire(MediationAdFormat::Rewarded, MediationAdEvent::ReceivedReward, "unit-reward");
    Frames(2);
    EXPECT_EQ(paid, 0);
    // An empty queue shows the entry was taken out although its callback did not run.
    EXPECT_EQ(ThreadedCallbackManager::pendingCount(), 0u) << "queued, then skipped";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(MAXAdsManagerTest, CallbacksFromSdkThreadsReachTheManagerOnTheMainThreadWhileFramesRun) {
    MAXAdsManager* manager = StartMediation();
    MakeQueue();
    RewardCaller* caller = MakeCaller();
    Load(MediationAdFormat::Rewarded, "unit-reward");
    // Switched after the load, so the ad is ready for the request below; from this point events
    // are delivered away from the main thread.
    mediation().SetDelivery(engine::SdkDelivery::Worker);
    manager->ShowRewardAds(RewardType::SkipLevel, caller->Reward());

    // Three threads fire the ad's events while the main thread runs frames.
    std::atomic<bool> go{false};
    std::vector<std::jthread> sdkThreads;
    for (int t = 0; t < 3; ++t) {
        sdkThreads.emplace_back([&go, t] {
            while (!go) {
                std::this_thread::yield();
            }
            const MediationAdEvent events[] = {MediationAdEvent::Displayed,
                                               MediationAdEvent::ReceivedReward,
                                               MediationAdEvent::Clicked};
            for (int i = 0; i < 20; ++i) {
                // The offset t puts the threads on different events: in round 0 they fire
                // Displayed, ReceivedReward and Clicked. Each round thus has one of each, and 20
                // rounds give the 20 shows counted at the end.
                mediation().FireEvent(MediationAdFormat::Rewarded, events[(i + t) % 3],
                                      "unit-reward");
            }
        });
    }
    go = true;
    ASSERT_TRUE(FramesUntil([&] { return caller->rewards > 0; }));
    for (auto& thread : sdkThreads) {
        thread.join();
    }
    // A joined thread has fired its events, but the worker may still hold some. Hidden must be
    // handled last, because a late Displayed would freeze time again.
    mediation().WaitIdle();
    Fire(MediationAdFormat::Rewarded, MediationAdEvent::Hidden, "unit-reward");
    mediation().WaitIdle();
    ASSERT_TRUE(FramesUntil([] { return engine::Time::timeScale() == 1.0f; }));
    Frames(3);
    EXPECT_EQ(caller->rewards, 1) << "paid once, whatever the threads";
    EXPECT_TRUE(caller->ranOnMainThread);
    const auto events = analytics().EventTexts();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) {
                                return e.starts_with("Ad:Show:RewardedVideo:applovin");
                            }),
              20);
    EXPECT_FALSE(engine::AudioListener::pause());
}

// ---- banner ----

TEST_F(MAXAdsManagerTest, TheBannerShowsFiveSecondsAfterEachSceneLoadThatStaysOpenSoLong) {
    // Empty scenes are enough, since a load only has to happen; the names must be registered
    // before LoadScene uses them.
    runtime->scenes().RegisterScene(
        "A", [] { return std::vector<std::unique_ptr<engine::GameObject>>{}; });
    runtime->scenes().RegisterScene(
        "B", [] { return std::vector<std::unique_ptr<engine::GameObject>>{}; });
    StartMediation();
    runtime->scenes().LoadScene("A");
    Wait(3.0f);
    EXPECT_FALSE(mediation().bannerShown("unit-banner"));
    runtime->scenes().LoadScene("B");
    // Scene A loads at 0 and B at 3 s. A's banner would be due at 5 s, and this wait ends at 7.75
    // s, so a banner by then would come from A. B's is due at 8 s and is up by 8.75.
    Wait(4.75f);
    EXPECT_FALSE(mediation().bannerShown("unit-banner")) << "the first scene's call was dropped";
    Wait(1.0f);
    EXPECT_TRUE(mediation().bannerShown("unit-banner"));
    EXPECT_EQ(Calls("ShowBanner(unit-banner)"), 1);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Show Banner Success!"));

    Load(MediationAdFormat::Banner, "unit-banner");
    Fire(MediationAdFormat::Banner, MediationAdEvent::Clicked, "unit-banner");
    mediation().FireLoadFailed(MediationAdFormat::Banner, "unit-banner", {"NoFill", "none"});
    EXPECT_EQ(AdEvents("Ad:Show:Banner:applovin:Banner"), 1);
    EXPECT_EQ(AdEvents("Ad:Clicked:Banner:applovin:Banner"), 1);
    EXPECT_EQ(AdEvents("Ad:FailedShow:Banner:applovin:Banner"), 1);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Load Banner Failed! unit-banner"));
}

// ---- revenue ----

struct RevenueCase {
    MediationAdFormat format;
    const char* unit;
    const char* paidLine;
    const char* ravoFormat;
    // False for app-open, whose revenue goes to tracking but not into an ad_impression event.
    bool impressionEvent;
    int bannerTimes;  // overlay reports
};

void PrintTo(const RevenueCase& c, std::ostream* os) {
    *os << engine::ToText(c.format);
}

class RevenueTest : public MAXAdsManagerTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, EachImpressionIsReportedOnceToRavoAndExceptAppOpenAsAnAdImpression) {
    const RevenueCase& c = GetParam();
    struct BannerTimes : RecordingOverlay {
        int banners = 0;
        void setBannerTime() override { ++banners; }
    };
    auto* overlay = Make("DebugManager")->AddComponent<BannerTimes>();
    enginetest::AnalyticsStandIns::StartRavo(*runtime);
    StartMediation();
    // Discards the Java calls recorded in start-up, so the reports counted below belong to the
    // revenue event.
    java.scope->ClearCalls();
    // The fraction separates the two paths: tracking receives the whole number 2, cut rather than
    // rounded, while the analytics event keeps 2.9.
    mediation().FireRevenue(c.format, c.unit, 2.9, "exact");

    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, c.paidLine));
    const auto reports = java.tracking.Reports();
    // Stops the test if there is no report, because reports[0] would then read past the end.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr(std::string("\"USD\", \"") + c.ravoFormat +
                                                 "\", \"" + c.unit + "\", \"Max\", 2)"));
    const auto impressions = engine::EventAnalyticsSdk::Instance().Events();
    const int adImpressions = static_cast<int>(
        std::count_if(impressions.begin(), impressions.end(),
                      [](const engine::NamedEvent& e) { return e.name == "ad_impression"; }));
    EXPECT_EQ(adImpressions, c.impressionEvent ? 1 : 0);
    if (c.impressionEvent) {
        const engine::NamedEvent& event = impressions.back();
        ASSERT_EQ(event.parameters.size(), 6u);
        EXPECT_EQ(event.Text(), std::string("ad_impression{ad_platform=AppLovin,ad_source=AppLovin,"
                                            "ad_unit_name=") +
                                    c.unit +
                                    ",ad_format=" + std::string(engine::FormatLabel(c.format)) +
                                    ",value=2.9,currency=USD}");
    }
    EXPECT_EQ(overlay->banners, c.bannerTimes);
    EXPECT_EQ(CountOf(analytics().EventTexts(), std::string("Impression:AppLovin:") + c.unit + ":" +
                                                    std::string(engine::FormatLabel(c.format)) +
                                                    ":2.9:exact"),
              1)
        << "the analytics service's own subscription";
}

// The banner row alone expects an overlay report, which is what moves the overlay's banner timer.
INSTANTIATE_TEST_SUITE_P(
    Units, RevenueTest,
    ::testing::Values(RevenueCase{MediationAdFormat::AppOpen, "unit-open",
                                  "AppOpen ad revenue paid", "App Open", false, 0},
                      RevenueCase{MediationAdFormat::Interstitial, "unit-inter",
                                  "Interstitial ad revenue paid", "Interstitial", true, 0},
                      RevenueCase{MediationAdFormat::Rewarded, "unit-reward",
                                  "Rewarded ad revenue paid", "Rewarded", true, 0},
                      RevenueCase{MediationAdFormat::Banner, "unit-banner", "Banner revenue paid",
                                  "Banner", true, 1}),
    [](const auto& info) { return std::string(engine::ToText(info.param.format)); });

TEST_F(MAXAdsManagerTest, AnInterstitialThatLoadsButIsNeverShownReportsNoRevenue) {
    // Tracking is running, so an empty report list means nothing was sent, not that there was
    // nowhere to send it.
    enginetest::AnalyticsStandIns::StartRavo(*runtime);
    StartMediation();
    Load(MediationAdFormat::Interstitial, "unit-inter");
    Wait(5.0f);
    EXPECT_TRUE(java.tracking.Reports().empty());
    EXPECT_TRUE(engine::EventAnalyticsSdk::Instance().EventTexts().empty());
}

TEST_F(MAXAdsManagerTest, TheDebugLabelShowsTheLastRevenueRecord) {
    MAXAdsManager* manager = StartMediation();
    auto* label = Make("Debug")->AddComponent<engine::Text>();
    // Assigned after start-up, so the label is looked at when revenue arrives and not when the
    // manager starts.
    manager->debugText = label;
    mediation().FireRevenue(MediationAdFormat::Rewarded, "unit-reward", 0.5, "estimated");
    EXPECT_THAT(label->text(), ::testing::HasSubstr("adUnitIdentifier: unit-reward"));
    EXPECT_THAT(label->text(), ::testing::HasSubstr("revenuePrecision: estimated"));
}

}  // namespace
}  // namespace adstest
