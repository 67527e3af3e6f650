// The overview slider: the free first use, the rewarded later ones, and that while it is shown
// the camera stays between the start stamp and the truck.
#include "levels/SliderCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/TagIDs.h"
#include "levels/CameraController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "tests/ads/AdsTest.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// The level here runs from the start stamp at y 10 to the truck at y -20, with the camera at the
// start. Those two objects are made before the slider's control wakes, and the expected heights
// below all follow from them.
class SliderCtrlTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        Make("Start Stamp")->transform().setPosition({0, 10, 0});
        Make("Finish Truck")->transform().setPosition({0, -20, 0});
        cameraObject = MakeCamera({0, 10, -15});
        GameObject* sliderObject = Make("Slider");
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        GameObject* buttonObject = Make("SliderButton");
        // Kept inactive so that the button component, the slider and the ad badge are all there
        // when the control first wakes.
        buttonObject->SetActive(false);
        buttonObject->AddComponent<engine::Button>();
        ctrl = buttonObject->AddComponent<SliderCtrl>();
        ctrl->slider = slider;
        ctrl->adImage = Make("AdImage");
        buttonObject->SetActive(true);
        cameraObject->GetComponent<CameraController>()->sliderCtrl = ctrl;
    }
    bool Interactable() const { return ctrl->GetComponent<engine::Button>()->interactable(); }
    // Switching the object off and on makes a new showing, which refreshes the badge and makes the
    // button usable again after a click has spent it.
    void ShowAgain() {
        ctrl->gameObject().SetActive(false);
        ctrl->gameObject().SetActive(true);
    }

    GameObject* cameraObject = nullptr;
    SliderCtrl* ctrl = nullptr;
};

TEST_F(SliderCtrlTest, TheFirstUseIsFreeAndLaterUsesNeedAGrantedRewardedAd) {
    EXPECT_FALSE(ctrl->adImage->activeSelf()) << "no ad badge before the first use";
    ctrl->OnSliderButtonClick();
    EXPECT_TRUE(ctrl->IsShown());
    EXPECT_FALSE(Interactable()) << "one use per showing";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::HaveUsedSlider), 1);
    // From the stamp at 10 down to the truck at -20 is 30.
    EXPECT_FLOAT_EQ(ctrl->_totalHeight, 30.0f);

    ShowAgain();
    EXPECT_TRUE(ctrl->adImage->activeSelf());
    EXPECT_TRUE(Interactable());
    ctrl->OnSliderButtonClick();
    // Frames are run before the check so that a slider appearing late would be noticed too.
    Frames(2);
    EXPECT_FALSE(ctrl->IsShown()) << "no ad network yet: no ad, no slider";

    // The network arrives only now, so the click above had none to ask. The frame after it lets
    // both new objects start before the next click.
    adstest::FakeNetworkManager* network =
        Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    Frames(1);
    ShowAgain();
    ctrl->OnSliderButtonClick();
    EXPECT_FALSE(ctrl->IsShown());
    // The click alone only asks for the ad. The slider is checked again after the grant and one
    // more frame, which gives the callback manager its turn.
    network->Grant();
    Frames(1);
    EXPECT_TRUE(ctrl->IsShown());
    const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "Ad:Clicked:RewardedVideo:Tivra:OnSliderButtonClick"),
              events.end());
    const auto social = engine::SocialSdk::Instance().AppEventTexts();
    // Every click is reported, whether it was free, had no network or led to an ad, which makes
    // three.
    EXPECT_EQ(std::count(social.begin(), social.end(), "click_adslide"), 3);
    EXPECT_NE(std::find(social.begin(), social.end(), "Ad_complete"), social.end());
}

TEST_F(SliderCtrlTest, AGrantArrivingAfterTheSliderIsGoneIsSkipped) {
    // Marks the free use as spent, so that the click goes to the ad instead of showing the slider
    // at once.
    engine::PlayerPrefs::SetInt(TagIDs::HaveUsedSlider, 1);
    adstest::FakeNetworkManager* network =
        Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    Frames(1);
    ctrl->OnSliderButtonClick();
    // The object goes while the ad is still pending, so the grant must find out that its receiver
    // is gone. The missing "Ad_complete" shows that the rest of the grant was skipped.
    engine::DestroyImmediate(ctrl->gameObject());
    network->Grant();
    Frames(2);
    const auto social = engine::SocialSdk::Instance().AppEventTexts();
    EXPECT_EQ(std::count(social.begin(), social.end(), "Ad_complete"), 0);
}

TEST_F(SliderCtrlTest, WhileShownTheCameraStaysBetweenTheStartStampAndTheTruck) {
    GameObject* ball = Make("Ball");
    ball->transform().setPosition({0, 50, 0});  // followed, but far above: never followed up
    cameraObject->GetComponent<CameraController>()->AddBall(*ball);
    ctrl->UseSlider();
    // Half of the height of 30 is 15, and 15 below the start at 10 is -5. No frame is needed:
    // setting the value moves the camera directly.
    ctrl->slider->setValue(0.5f);
    EXPECT_FLOAT_EQ(cameraObject->transform().position().y, -5.0f) << "scrubbed to mid-level";

    // The camera is put 20 beyond each end in turn, at 30 and then at -40, and one frame has to
    // bring it back to the nearer end.
    cameraObject->transform().setPosition({0, 30, -15});
    Frames(1);
    EXPECT_FLOAT_EQ(cameraObject->transform().position().y, 10.0f) << "not above the start";
    cameraObject->transform().setPosition({0, -40, -15});
    Frames(1);
    EXPECT_FLOAT_EQ(cameraObject->transform().position().y, -20.0f) << "not below the truck";
}

TEST_F(SliderCtrlTest, HidingTheSliderGivesTheCameraBackAndDragsEndThePauseByFinger) {
    ctrl->UseSlider();
    ctrl->HideSlider();
    EXPECT_FALSE(ctrl->IsShown());
    // Dragging marks the camera as led by the slider even after a hide, and letting go sets
    // forceMove on it.
    ctrl->Drag();
    auto* camera = cameraObject->GetComponent<CameraController>();
    EXPECT_TRUE(camera->_isUsingSlider);
    ctrl->StopDrag();
    EXPECT_TRUE(camera->forceMove);
    EXPECT_TRUE(log.contains("aaaaaaaa"));
    EXPECT_TRUE(log.contains("bbbbbbb"));
}

}  // namespace
}  // namespace leveltest
