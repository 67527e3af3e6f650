// The idle hints: they play only after a stretch without input, then again every stretch while
// the player stays idle, and never once the truck goal stopped them.
#include "levels/ui/PointsAnimationController.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/input/InputService.h"
#include "platform/tween/TweenAnimation.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Drives the hint controller with simulated time and input, and counts how often its one hint
// starts. SetUp builds a hidden hint and a controller with a two-second countdown, then activates
// the controller once its fields are filled. The tests let time pass with Seconds and compare
// `plays` with the number of idle stretches completed.
class PointsAnimationControllerTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        GameObject* holder = Make("HintHolder");
        holder->SetActive(false);
        GameObject* hand = Make("Hand");
        hand->SetParent(holder);
        hint = hand->AddComponent<engine::TweenAnimation>();
        // Without this the tween could start by itself and raise the count before the controller
        // had played anything.
        hint->autoPlay = false;
        hint->duration = 0.5f;
        hint->onStart.AddListener([this] { ++plays; });
        hintHolder = holder;

        GameObject* driver = Make("PointsAnimationController");
        driver->SetActive(false);
        controller = driver->AddComponent<PointsAnimationController>();
        // Set while the driver is still off, so the countdown starts from two seconds once it
        // wakes.
        controller->countDownNum = 2.0f;
        controller->animations.push_back(hint);
        driver->SetActive(true);
    }
    static void Tap() {
        engine::InputService::Current().PointerDown({100.0f, 100.0f});
        engine::InputService::Current().PointerUp();
    }

    engine::Handle<GameObject> hintHolder;
    engine::Handle<engine::TweenAnimation> hint;
    PointsAnimationController* controller = nullptr;
    int plays = 0;
};

TEST_F(PointsAnimationControllerTest, HintsPlayAfterEachIdleStretchAndInputRestartsTheWait) {
    // SetUp left the holder switched off, so it can only be active because the controller
    // activated it.
    EXPECT_TRUE(hintHolder->activeSelf()) << "the driver shows the hint holders";
    EXPECT_EQ(PointsAnimationController::Instance(), controller);

    // Traced: 1.5 s idle, a press, then 1.8 s makes 3.3 s in all but only 1.8 s since the press,
    // so no hint yet. Another 0.4 s reaches 2.2 s and the first plays; 2.1 s more reaches 4.3 s,
    // past the second stretch.
    Seconds(1.5f);
    Tap();
    Seconds(1.8f);
    EXPECT_EQ(plays, 0) << "the press restarted the countdown";
    Seconds(0.4f);
    EXPECT_EQ(plays, 1);
    Seconds(2.1f);
    EXPECT_EQ(plays, 2) << "again after another idle stretch";
}

TEST_F(PointsAnimationControllerTest, AHeldFingerAndTheStopFlagKeepTheHintsBack) {
    // Pressed once and never moved, so the wait is held back by the finger's state and not by new
    // events.
    engine::InputService::Current().PointerDown({100.0f, 100.0f});
    Seconds(3.0f);
    EXPECT_EQ(plays, 0) << "a finger on the screen counts as input every frame";
    engine::InputService::Current().PointerUp();

    controller->stopAnimation = true;
    // Three full stretches of two seconds, enough for several hints if the flag were ignored.
    Seconds(6.0f);
    EXPECT_EQ(plays, 0);
}

}  // namespace
}  // namespace leveltest
