/*
 * Drives the GameAnalyticsSdk singleton through its remote configuration, its listeners and its
 * event recording, then checks what can be read back from it. Remote values and the A/B test are
 * first stored with setters and become readable once an update is fired, either at once or after a
 * delay that the engine's frames count down. Events are read back as records or as one text per
 * event, in the order they were recorded. Several tests call the SDK from other threads and join
 * these before they look at the results. The final test does the same kind of check on two other
 * singletons, SocialSdk and EventAnalyticsSdk.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The SDK is one process-wide instance, so it is reset both before and after each test; otherwise
// values, listeners and events would carry over into the next one.
class GameAnalyticsSdkTest : public enginetest::EngineTest {
  protected:
    // The reference below is bound by its member initialiser before this body runs, although it is
    // declared further down.
    GameAnalyticsSdkTest() { sdk.Reset(); }
    ~GameAnalyticsSdkTest() override { sdk.Reset(); }

    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Instance();
};

// A listener that lives on a game object, so that a test can destroy its owner while it is still
// subscribed.
struct Switcher : Component {
    int choices = 0;
    void OnRemoteConfigsUpdated() { ++choices; }
};

TEST_F(GameAnalyticsSdkTest, RemoteValuesAndTheABTestArriveWithTheRemoteConfiguration) {
    sdk.SetRemoteConfigValue("INTER_ADS", "40");
    sdk.SetABTest("test-id", "ctrl");
    // Values that have been set but not yet fired stay hidden: the read gives the caller's default
    // "25", not the stored "40", and the test id is empty.
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("INTER_ADS", "25"), "25");
    EXPECT_EQ(sdk.GetABTestingId(), "");

    sdk.FireRemoteConfigsUpdated();
    EXPECT_TRUE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("INTER_ADS", "25"), "40");
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("FORCE_ADS", "60"), "60") << "missing key";
    EXPECT_EQ(sdk.GetABTestingId(), "test-id");
    EXPECT_EQ(sdk.GetABTestingVariantId(), "ctrl");

    // The failure affects reads only and leaves the stored values alone, so "40" comes back as
    // soon as it is lifted.
    sdk.FailRemoteReads("store closed");
    EXPECT_THROW(sdk.GetRemoteConfigsValueAsString("INTER_ADS", "25"), std::runtime_error);
    sdk.StopFailingRemoteReads();
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("INTER_ADS", "25"), "40");
}

TEST_F(GameAnalyticsSdkTest, ADelayedArrivalFiresOnceOnRealTimeAndSkipsListenersThatAreGone) {
    auto* live = Make("SDKSwitcher")->AddComponent<Switcher>();
    auto* gone = Make("OldSwitcher")->AddComponent<Switcher>();
    sdk.AddRemoteConfigsListener(
        GameAnalyticsSdk::Listener::Bind(live, &Switcher::OnRemoteConfigsUpdated));
    sdk.AddRemoteConfigsListener(
        GameAnalyticsSdk::Listener::Bind(gone, &Switcher::OnRemoteConfigsUpdated));
    // The component goes while its listener is still registered. From here on the pointer must not
    // be used, which is why only `live` is checked below.
    DestroyImmediate(gone->gameObject());
    Time::setTimeScale(0.0f);  // a full-screen ad does not hold the service back

    sdk.FireRemoteConfigsUpdatedAfter(2.0f);
    // The two steps bracket the 2 second delay: after 1.9 s nothing may have arrived, after 2.1 s
    // it must have.
    Seconds(1.9f);
    EXPECT_EQ(live->choices, 0);
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    Seconds(0.2f);
    EXPECT_EQ(live->choices, 1);
    Seconds(3.0f);
    EXPECT_EQ(live->choices, 1) << "fires once";

    // This is a second Bind of the same component and method, so removal has to match on what is
    // bound and not on the object that was registered earlier.
    sdk.RemoveRemoteConfigsListener(
        GameAnalyticsSdk::Listener::Bind(live, &Switcher::OnRemoteConfigsUpdated));
    sdk.FireRemoteConfigsUpdated();
    EXPECT_EQ(live->choices, 1);
}

TEST_F(GameAnalyticsSdkTest, AResetDropsADelayedArrival) {
    int fired = 0;
    sdk.FireRemoteConfigsUpdatedAfter(1.0f);
    sdk.Reset();
    // Added after the reset on purpose: the count can then stay at zero only because the arrival
    // was dropped, not because the listener was dropped with it.
    sdk.AddRemoteConfigsListener([&fired] { ++fired; });
    Seconds(2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
}

TEST_F(GameAnalyticsSdkTest, AListenerMayReadTheServiceWhileItIsRaised) {
    sdk.SetABTest("test-id", "1");
    std::string seen;
    sdk.AddRemoteConfigsListener([this, &seen] { seen = sdk.GetABTestingVariantId(); });
    // The listener runs inside the fire call and reads the SDK again. If a non-recursive lock were
    // held while listeners are called, this would hang. The join also makes `seen` ready to be
    // read here.
    std::thread([this] { sdk.FireRemoteConfigsUpdated(); }).join();
    EXPECT_EQ(seen, "1");
}

TEST_F(GameAnalyticsSdkTest, EventsFromSeveralThreadsAreAllRecordedInEachThreadsOrder) {
    constexpr int kThreads = 3;
    constexpr int kEach = 100;
    {
        // A jthread joins when it is destroyed, so the end of this block guarantees that every
        // event has been recorded before they are read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([this, t] {
                for (int i = 0; i < kEach; ++i) {
                    // The name carries thread and index, for example "2:57", so that the order can
                    // be checked for each thread afterwards.
                    sdk.NewDesignEvent(std::to_string(t) + ":" + std::to_string(i));
                }
            });
        }
    }
    const std::vector<AnalyticsEvent> events = sdk.Events();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kThreads * kEach));
    // Holds the index expected next for each thread, starting at 0. Threads may interleave freely:
    // "0:0", "1:0", "0:1" passes, while "0:1" before "0:0" fails.
    std::map<std::string, int> next;
    for (const AnalyticsEvent& event : events) {
        const auto colon = event.name.find(':');
        EXPECT_EQ(event.name.substr(colon + 1),
                  std::to_string(next[event.name.substr(0, colon)]++));
    }
}

TEST_F(GameAnalyticsSdkTest, EventsAndRemoteValuesFromThreadsWhileFramesRunAreAllKept) {
    constexpr int kEach = 200;
    int heard = 0;  // written on the firing thread, read after it has been joined
    sdk.AddRemoteConfigsListener([&heard] { ++heard; });
    // Each thread adds one when its loop ends, so 2 means both have finished. The pump below stops
    // at that point or gives up at its limit of 20.
    std::atomic<int> done{0};
    std::vector<std::jthread> threads;
    threads.emplace_back([this, &done] {
        for (int i = 0; i < kEach; ++i) {
            sdk.NewDesignEvent("design:" + std::to_string(i));
        }
        done.fetch_add(1);
    });
    threads.emplace_back([this, &done] {
        for (int i = 0; i < kEach; ++i) {
            // The index modulo 4 gives key0 to key3, so the same few keys are overwritten again
            // and again while the main thread reads one of them.
            sdk.SetRemoteConfigValue("key" + std::to_string(i % 4), std::to_string(i));
            sdk.FireRemoteConfigsUpdated();
        }
        done.fetch_add(1);
    });
    // The game reads values on the main thread while they change on the SDK's threads.
    std::string last;
    EXPECT_TRUE(runtime->PumpUntil(
        [&] {
            last = sdk.GetRemoteConfigsValueAsString("key3", "none");
            return done.load() == 2;
        },
        20.0f));
    // Clearing joins both threads; only then may `heard`, a plain int, be read here.
    threads.clear();
    EXPECT_EQ(sdk.Events().size(), static_cast<std::size_t>(kEach));
    // The last index is 199, and 199 % 4 is 3, so the final write of the loop goes to key3 and
    // leaves "199".
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("key3", "none"), std::to_string(kEach - 1));
    EXPECT_GE(heard, 1);
}

TEST_F(GameAnalyticsSdkTest, EachKindOfEventKeepsItsFields) {
    sdk.NewProgressionEvent(AnalyticsProgressionStatus::Start, "Level_3");
    // Differs from the name above only in case, and the expected texts keep both spellings, so
    // names must not be normalised.
    sdk.NewProgressionEvent(AnalyticsProgressionStatus::Fail, "level_3");
    sdk.NewDesignEvent("Build_park_Wheel");
    sdk.NewAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::RewardedVideo, "applovin",
                   "Double_Money");
    sdk.NewAdEvent(AnalyticsAdAction::FailedShow, AnalyticsAdType::OfferWall, "Ravo", "Icon",
                   AnalyticsAdError::InternalError);
    // Reported before the subscription, so unit-1 must be missing from the texts while unit-2
    // appears.
    sdk.ReportMediationImpression({"AppLovin", "unit-1", "REWARDED", 0.25, "exact"});
    sdk.SubscribeMediationImpressions();
    sdk.ReportMediationImpression({"AppLovin", "unit-2", "BANNER", 0.5, "estimated"});

    EXPECT_THAT(sdk.EventTexts(), ElementsAre("Progression:Start:Level_3",
                                              "Progression:Fail:level_3", "Design:Build_park_Wheel",
                                              "Ad:Show:RewardedVideo:applovin:Double_Money",
                                              "Ad:FailedShow:OfferWall:Ravo:Icon:InternalError",
                                              "Impression:AppLovin:unit-2:BANNER:0.5:estimated"))
        << "impressions count only once subscribed";
}

TEST_F(GameAnalyticsSdkTest, InitialisationAndTheDimensionAreRemembered) {
    // An optional keeps a dimension that was never set apart from one set to some text.
    EXPECT_FALSE(sdk.customDimension01().has_value());
    sdk.Initialize();
    // Repeated calls are counted one by one rather than folded into the first, so a caller that
    // initialises twice can be noticed.
    sdk.Initialize();
    sdk.SetCustomDimension01("MAX");
    EXPECT_EQ(sdk.initializeCount(), 2);
    EXPECT_EQ(sdk.customDimension01(), "MAX");
}

// Runs without the fixture, so it has to reset both singletons itself at the start and at the end.
TEST(NamedEventSdkTest, AppEventsAndNamedEventsKeepTheirValuesAndParameterOrder) {
    SocialSdk& social = SocialSdk::Instance();
    EventAnalyticsSdk& events = EventAnalyticsSdk::Instance();
    social.Reset();
    events.Reset();

    social.LogAppEvent("Ad_click");
    social.LogAppEvent("purchase", 1.5f);
    // Parameters must print in the order given here, not sorted by key. The numbers used, 0.125
    // and 1.5, are exact in binary, which keeps their texts short.
    events.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                      {"value", 0.125},
                                      {"currency", std::string("USD")}});
    events.LogEvent("Level_5", {{"level", std::int64_t{5}}});

    EXPECT_THAT(social.AppEventTexts(), ElementsAre("Ad_click", "purchase=1.5"));
    EXPECT_THAT(events.EventTexts(),
                ElementsAre("ad_impression{ad_platform=AppLovin,value=0.125,currency=USD}",
                            "Level_5{level=5}"));
    social.Reset();
    events.Reset();
}

}  // namespace
}  // namespace engine
