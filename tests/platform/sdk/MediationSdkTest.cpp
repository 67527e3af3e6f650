/*
 * Exercises the MediationSdk singleton, which logs the calls made to it and hands ad events to
 * subscribed listeners. Tests either fire events by hand or give the SDK a script and let it
 * answer loads and shows as frames pass. The delivery mode decides where listeners run: in the
 * default mode before the fire call returns, on the SDK's thread, or when the test pumps. Revenue
 * events also travel on to GameAnalyticsSdk, once that has subscribed, so the fixture resets both
 * singletons.
 */
#include "platform/sdk/MediationSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class MediationSdkTest : public enginetest::EngineTest {
  protected:
    MediationSdkTest() {
        sdk.Reset();
        GameAnalyticsSdk::Instance().Reset();
    }
    ~MediationSdkTest() override {
        sdk.Reset();
        GameAnalyticsSdk::Instance().Reset();
    }

    // Records every event the units report, as "Loaded(Rewarded)".
    void ListenToAll() {
        // Subscribes every pairing of these four formats with each event value from 0 to
        // Collapsed. This relies on the enum being contiguous and Collapsed being its last value;
        // an event added after it would go unheard.
        for (const auto format : {MediationAdFormat::AppOpen, MediationAdFormat::Interstitial,
                                  MediationAdFormat::Rewarded, MediationAdFormat::Banner}) {
            for (int e = 0; e <= static_cast<int>(MediationAdEvent::Collapsed); ++e) {
                sdk.Subscribe(format, static_cast<MediationAdEvent>(e),
                              [this](const MediationCallback& c) {
                                  heard.push_back(std::string(ToText(c.event)) + "(" +
                                                  std::string(ToText(c.format)) + ")");
                              });
            }
        }
    }

    MediationSdk& sdk = MediationSdk::Instance();
    std::vector<std::string> heard;  // main thread only in these tests
};

TEST_F(MediationSdkTest, EveryCallIsLoggedWithItsGameTimeAndTheKeyNeverIs) {
    // 30 frames bring the game time to 0.5 s, which is what the third log entry is compared with.
    Frames(30);
    sdk.SetSdkKey("secret-key-value");
    sdk.InitializeSdk();
    sdk.LoadAd(MediationAdFormat::Rewarded, "r");
    const auto calls = sdk.log().Entries();
    ASSERT_EQ(calls.size(), 3u);
    // Only the length of the key is logged: "secret-key-value" has 16 characters. The key itself
    // stays readable through sdkKey().
    EXPECT_EQ(calls[0].text, "SetSdkKey(<16 characters>)");
    EXPECT_EQ(calls[2].text, "LoadAd(Rewarded, r)");
    EXPECT_NEAR(calls[2].gameTime, 0.5, 1e-6);
    EXPECT_EQ(calls[2].frame, 30);
    EXPECT_TRUE(calls[2].onMainThread);
    EXPECT_EQ(sdk.sdkKey(), std::string("secret-key-value"));
    EXPECT_FALSE(sdk.IsInitialized()) << "an initialisation that never ends";
}

TEST_F(MediationSdkTest, EventsReachOnlyTheirListenersAndMoveTheUnitsReadiness) {
    ListenToAll();
    sdk.FireEvent(MediationAdFormat::Rewarded, MediationAdEvent::Loaded, "r");
    EXPECT_TRUE(sdk.IsAdReady(MediationAdFormat::Rewarded, "r"));
    // Readiness belongs to format and unit together, so loading "r" as Rewarded says nothing about
    // "r" as Interstitial.
    EXPECT_FALSE(sdk.IsAdReady(MediationAdFormat::Interstitial, "r"));
    sdk.FireEvent(MediationAdFormat::Rewarded, MediationAdEvent::Displayed, "r");
    EXPECT_FALSE(sdk.IsAdReady(MediationAdFormat::Rewarded, "r")) << "used up when shown";
    sdk.FireLoadFailed(MediationAdFormat::Banner, "b", {"NoFill", "no fill"});
    EXPECT_THAT(heard,
                ElementsAre("Loaded(Rewarded)", "Displayed(Rewarded)", "LoadFailed(Banner)"));
    // Events coming back from the SDK share the log with the calls made to it, marked by "<- ".
    // The check uses Contains because the log holds other entries as well.
    EXPECT_THAT(sdk.CallTexts(), ::testing::Contains("<- LoadFailed(Banner, b, NoFill)"));
}

TEST_F(MediationSdkTest, RevenueReachesTheAnalyticsIntegrationOnlyOnceItIsSubscribed) {
    // Fired before the subscription, so its 0.02 must not show up later; only the 0.03 is
    // recorded.
    sdk.FireRevenue(MediationAdFormat::Banner, "b", 0.02, "exact");
    GameAnalyticsSdk::Instance().SubscribeMediationImpressions();
    sdk.FireRevenue(MediationAdFormat::Banner, "b", 0.03, "estimated");
    EXPECT_THAT(GameAnalyticsSdk::Instance().EventTexts(),
                ElementsAre("Impression:AppLovin:b:BANNER:0.03:estimated"));
}

TEST_F(MediationSdkTest, CallbacksCanComeFromTheSdkThreadOrWhenPumped) {
    ListenToAll();
    // Starts as true so that a callback that never runs fails the check below, just like one that
    // runs on the main thread.
    bool onMain = true;
    sdk.Subscribe(MediationAdFormat::Interstitial, MediationAdEvent::Clicked,
                  [&onMain](const MediationCallback&) { onMain = Application::IsMainThread(); });
    sdk.SetDelivery(SdkDelivery::Worker);
    sdk.FireEvent(MediationAdFormat::Interstitial, MediationAdEvent::Clicked, "i");
    // Blocks until the SDK's thread has delivered the event. Without it, `onMain` could be read,
    // and `heard` cleared, while a listener is still writing.
    sdk.WaitIdle();
    EXPECT_FALSE(onMain);

    heard.clear();
    sdk.SetDelivery(SdkDelivery::Deferred);
    sdk.FireEvent(MediationAdFormat::Interstitial, MediationAdEvent::Hidden, "i");
    EXPECT_TRUE(heard.empty());
    // The return value is the number of deferred callbacks that ran: one event with one listener
    // gives 1.
    EXPECT_EQ(sdk.Pump(), 1u);
    EXPECT_THAT(heard, ElementsAre("Hidden(Interstitial)"));
}

TEST_F(MediationSdkTest, AFailingCallThrowsUntilItStops) {
    // Failures are set by call name and last until stopped for that same name, so the identical
    // ShowAd succeeds afterwards.
    sdk.FailCalls("ShowAd", "SDK crashed");
    EXPECT_THROW(sdk.ShowAd(MediationAdFormat::Rewarded, "r"), std::runtime_error);
    sdk.StopFailing("ShowAd");
    EXPECT_NO_THROW(sdk.ShowAd(MediationAdFormat::Rewarded, "r"));
}

// One scripted run: the label names the test, and `heard` is the full list of events expected, in
// order.
struct ScriptCase {
    const char* label;
    SdkAdScript script;
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.label;
}

class MediationScriptTest : public MediationSdkTest,
                            public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(MediationScriptTest, AScriptedSdkAnswersLoadsAndShowsOnItsOwn) {
    // The parameter is const, so a copy is taken to set the same frame counts for all cases.
    SdkAdScript script = GetParam().script;
    script.loadFrames = 2;
    script.showFrames = 5;
    sdk.SetScript(script);
    // Scripted answers are counted in frames of the attached engine, so this must come before the
    // frames are run.
    sdk.AttachTo(*runtime);
    ListenToAll();
    bool initialised = false;
    sdk.AddInitializedListener([&initialised] { initialised = true; });
    sdk.InitializeSdk();
    sdk.LoadAd(MediationAdFormat::Rewarded, "r");
    // Matches loadFrames, so the load has been answered, and the initialisation too, by the time
    // the ad is shown.
    Frames(2);
    EXPECT_TRUE(initialised);
    sdk.ShowAd(MediationAdFormat::Rewarded, "r");
    // One frame more than showFrames, enough for the show to run through to Hidden where the
    // script lets it end.
    Frames(6);
    EXPECT_EQ(heard, GetParam().heard);
}

// An empty script fills and grants. Deny drops only the reward and still closes the ad, Never
// stops after the revenue with neither reward nor Hidden, and without fill the load and the show
// each report a failure. Labels become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, MediationScriptTest,
    ::testing::Values(
        ScriptCase{"grant",
                   {},
                   {"Loaded(Rewarded)", "Displayed(Rewarded)", "RevenuePaid(Rewarded)",
                    "ReceivedReward(Rewarded)", "Hidden(Rewarded)"}},
        ScriptCase{"deny",
                   {.reward = SdkAdScript::Reward::Deny},
                   {"Loaded(Rewarded)", "Displayed(Rewarded)", "RevenuePaid(Rewarded)",
                    "Hidden(Rewarded)"}},
        ScriptCase{"never",
                   {.reward = SdkAdScript::Reward::Never},
                   {"Loaded(Rewarded)", "Displayed(Rewarded)", "RevenuePaid(Rewarded)"}},
        ScriptCase{
            "no_fill", {.fill = false}, {"LoadFailed(Rewarded)", "DisplayFailed(Rewarded)"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine
