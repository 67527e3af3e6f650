/*
 * Checks the components that switch reward buttons by ad readiness, the banner placeholder's
 * sizing, and the test panel that drives the bridge by hand. Readiness is flipped on a fake
 * network, and frames are then run to find exactly when a button follows it. The polling
 * components differ in their clock: one counts frames, the other adds up scaled game time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsTest.h"
#include "ads/Banner.h"
#include "ads/OverseasAdsManager.h"
#include "ads/RewardReady.h"
#include "ads/RewardedAdsButtonSelfCheck.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/ads/AdNetworkTest.h"

namespace adstest {
namespace {

class RewardButtonsTest : public AdNetworkTest {
  protected:
    // The button and the component under test share one game object, which the tests reach again
    // through gameObject().
    engine::Button* MakeButton(const std::string& name) {
        engine::GameObject* object = Make(name);
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
};

// Polls fall on frames 91 and 182. Readiness drops after frame 91, so the button stays on through
// frame 181 and goes off on the next one.
TEST_F(RewardButtonsTest, RewardReadyKeepsItsButtonOffUntilItsFirstPollOnThe91stFrame) {
    FakeNetworkManager* network = StartNetwork();
    engine::Button* button = MakeButton("SkipLevelButton");
    button->gameObject().AddComponent<RewardReady>();
    Frames(90);
    EXPECT_FALSE(button->interactable()) << "off from the start";
    Frames(1);
    EXPECT_TRUE(button->interactable()) << "polled on the 91st frame";
    network->ready = false;
    Frames(90);
    EXPECT_TRUE(button->interactable()) << "the next poll is 91 frames later";
    Frames(1);
    EXPECT_FALSE(button->interactable());
}

TEST_F(RewardButtonsTest, TheSelfCheckPollsAtStartThenEveryTwoSecondsOfGameTime) {
    FakeNetworkManager* network = StartNetwork();
    engine::Button* button = MakeButton("AdGems");
    button->gameObject().AddComponent<RewardedAdsButtonSelfCheck>();
    Frames(1);
    EXPECT_TRUE(button->interactable());
    network->ready = false;
    // Four steps of 0.25 s make 1 s, short of the 2 s interval, so the button still shows the old
    // state.
    Frames(4, 0.25f);  // 1 s
    EXPECT_TRUE(button->interactable());
    engine::Time::setTimeScale(0.0f);
    // Six hundred frames at time scale 0 add no game time, which rules out a frame counter or a
    // real-time clock.
    Frames(600);
    EXPECT_TRUE(button->interactable()) << "no poll while time stands still";
    engine::Time::setTimeScale(1.0f);
    // Five more steps add 1.25 s to the earlier 1 s, and 2.25 s passes the interval.
    Frames(5, 0.25f);
    EXPECT_FALSE(button->interactable());
}

TEST_F(RewardButtonsTest, TheSelfCheckWithoutAButtonWarnsEachFrame) {
    StartNetwork();
    Make("Nothing")->AddComponent<RewardedAdsButtonSelfCheck>();
    Frames(3);
    // Three frames give exactly three warnings, so the missing button is reported per frame and
    // not just once at start.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning, "_adButton not detected."));
}

TEST_F(RewardButtonsTest, ReadinessButtonsBeforeAnyNetworkStayOff) {
    engine::Button* every = MakeButton("Every");
    every->gameObject().AddComponent<RewardReady>();
    engine::Button* check = MakeButton("Check");
    check->gameObject().AddComponent<RewardedAdsButtonSelfCheck>();
    // Long enough for two frame-counted polls, at 91 and 182, so the buttons are off because no
    // network answers and not because nothing was polled.
    Frames(200);
    EXPECT_FALSE(every->interactable());
    EXPECT_FALSE(check->interactable());
}

TEST_F(RewardButtonsTest, TheBannerPlaceholderTakesTheBannerAreaOnceAndSurvivesSceneLoads) {
    // Both widths are the screen width plus 640: 1080 gives 1720 and 750 gives 1390.
    EXPECT_EQ(Banner::SizeFor(1080), (engine::Vector2{1720.0f, 193.0f}));
    EXPECT_EQ(Banner::SizeFor(750), (engine::Vector2{1390.0f, 142.0f}));
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* object = Make("Banner");
    auto* rect = object->AddComponent<engine::RectTransform>();
    object->AddComponent<Banner>();
    Frames(1);
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{1720.0f, 193.0f}));
    // A narrower screen after the first frame must not change the size already taken.
    engine::Screen::SetSize(720, 1280);
    Frames(1);
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{1720.0f, 193.0f})) << "sized once";
    // Objects in the persistent scene are kept when another scene loads.
    EXPECT_EQ(object->scene(), &runtime->persistentScene());
}

TEST_F(RewardButtonsTest, TheTestPanelReachesTheBridgeOnlyWhileItsManagerLives) {
    auto* panel = Make("AdsTest")->AddComponent<::AdsTest>();
    panel->ShowInterstitial();
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, "InterstitialAdActivity  ShowInterstitial  null"));
    panel->ShowBanner();
    panel->ShowOpenApp();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u)
        << "no bridge manager: the buttons do nothing";

    OverseasAdsManager* manager = StartBridgeManager();
    // The completion has to be delivered and carried over by frames before the panel is used,
    // since app-open and banner are set up by it.
    bridge.CompleteInit();
    bridge.WaitIdle();
    Frames(2);
    // Leaves just the panel's own calls in the record, so the debug call looked for below must
    // come from ShoMediation.
    java.scope->ClearCalls();
    panel->ShoMediation();
    panel->ShowInterstitial();
    panel->ShowBanner();
    panel->ShowOpenApp();
    EXPECT_EQ(bridge.showCount(engine::FakeOverseasAdsBridge::Unit::Interstitial), 1);
    EXPECT_EQ(bridge.showCount(engine::FakeOverseasAdsBridge::Unit::AppOpen), 1);
    EXPECT_EQ(bridge.requestedId(engine::FakeOverseasAdsBridge::Unit::Banner), "pos-banner");
    EXPECT_THAT(java.scope->CallTexts(),
                ::testing::Contains(::testing::HasSubstr("OverSeasAdsManager.OpenDebugPlane(")));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AppOpenAdActivity resumeShowAppOpenAd"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "TemplateAdActivity  Show Banner1  end"));

    // The switcher destroys the bridge manager in the control rows; the panel stays harmless.
    engine::Destroy(*manager);
    Frames(1);
    // Cleared after the destroying frame, so any recorded call would have to come from the panel
    // reaching a manager that is gone.
    java.scope->ClearCalls();
    panel->ShowBanner();
    panel->ShowOpenApp();
    EXPECT_TRUE(java.scope->CallTexts().empty());
}

}  // namespace
}  // namespace adstest
