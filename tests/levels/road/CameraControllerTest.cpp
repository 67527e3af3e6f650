// The level camera: which ball it follows, that it only ever goes down, how a held finger
// pauses it, and the finish view.
#include "levels/CameraController.h"

#include <gtest/gtest.h>

#include "platform/input/InputService.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::Handle;

// Bare markers take the place of balls: without a body or collider they stay exactly where a test
// puts them, so the expected camera heights are plain sums.
class CameraControllerTest : public LevelRoadTest {
  protected:
    GameObject* Marker(float y) {
        GameObject* g = Make("Marker");
        g->transform().setPosition({0.0f, y, 0.0f});
        return g;
    }
    static float Y(const GameObject* g) { return g->transform().position().y; }
};

TEST_F(CameraControllerTest, LowestBallPrunesGoneBallsButKeepsTheFirstEntry) {
    auto* camera = MakeCamera({0, 10, -15})->GetComponent<CameraController>();
    GameObject* first = Marker(5.0f);
    GameObject* high = Marker(1.0f);
    GameObject* low = Marker(-2.0f);
    GameObject* gone = Marker(-9.0f);
    // The order of adding matters, because the first entry is treated differently from the rest
    // when the list is pruned.
    for (GameObject* g : {first, high, low, gone}) {
        camera->AddBall(*g);
    }
    // The destroyed marker was the lowest at -9, so getting the one at -2 back shows that gone
    // entries are dropped before heights are compared.
    engine::DestroyImmediate(*gone);
    EXPECT_EQ(camera->LowestBall(), low);
    EXPECT_EQ(camera->balls.size(), 3u) << "the gone ball is pruned";

    engine::DestroyImmediate(*first);
    EXPECT_EQ(camera->LowestBall(), low) << "a gone first ball: the scan starts at the second";
    EXPECT_EQ(camera->balls.size(), 3u) << "the first entry is never pruned";

    // What remains is the dead first entry and the marker at 1, which must be found although the
    // entry in front of it is gone.
    camera->RemoveBall(*low);
    EXPECT_EQ(camera->LowestBall(), high);
    camera->RemoveAllBall();
    EXPECT_EQ(camera->LowestBall(), nullptr);
}

TEST_F(CameraControllerTest, FollowsTheLowestBallDownButNeverUp) {
    // With an offset of 3, a ball at 0 calls for a camera height of 3. Raised to 6 it would call
    // for 9, which is ignored, and at -5 it calls for -2. The camera starts at x = 2 to show that
    // it is also drawn sideways.
    GameObject* cameraObject = MakeCamera({2, 10, -15}, 3.0f);
    auto* camera = cameraObject->GetComponent<CameraController>();
    GameObject* ball = Marker(0.0f);
    camera->AddBall(*ball);
    Seconds(4.0f);
    EXPECT_NEAR(Y(cameraObject), 3.0f, 0.05f) << "lowest ball + offset";
    EXPECT_NEAR(cameraObject->transform().position().x, 0.0f, 0.05f) << "drawn to x = 0";

    ball->transform().setPosition({0, 6, 0});
    Seconds(2.0f);
    EXPECT_LE(Y(cameraObject), 3.05f) << "a rising ball never lifts the camera";

    ball->transform().setPosition({0, -5, 0});
    Seconds(4.0f);
    EXPECT_NEAR(Y(cameraObject), -2.0f, 0.05f);
}

TEST_F(CameraControllerTest, AHeldFingerPausesFollowingForASecondThenTheCameraGoesOn) {
    GameObject* cameraObject = MakeCamera({0, 10, -15}, 0.0f);
    Frames(12);  // the height sample catches up with where the camera stands
    GameObject* ball = Marker(0.0f);
    cameraObject->GetComponent<CameraController>()->AddBall(*ball);
    auto& input = engine::InputService::Current();
    input.PointerDown({300, 600});
    // Just short of the one-second hold. The next wait ends 2.4 s after the touch, leaving about
    // 1.4 s of following, in which the camera must have come down more than half of its way from
    // 10 to 0.
    Seconds(0.9f);
    EXPECT_NEAR(Y(cameraObject), 10.0f, 0.01f) << "paused while the finger rests";
    Seconds(1.5f);
    EXPECT_LT(Y(cameraObject), 5.0f) << "after the hold timeout it follows, finger still down";

    input.PointerUp();
    Frames(2);
    ball->transform().setPosition({0, -20, 0});
    Seconds(3.0f);
    EXPECT_NEAR(Y(cameraObject), -20.0f, 0.1f) << "a release leaves normal following";
}

TEST_F(CameraControllerTest, TheFinishViewIsTakenOncePerLevel) {
    GameObject* cameraObject = MakeCamera({0, 10, -15});
    auto* camera = cameraObject->GetComponent<CameraController>();
    camera->Finish(1.0f, -4.0f, 7.0f);
    // Differs from the first call in all three arguments, so ending at x = 1, y = -4 shows that
    // the repeat is ignored.
    camera->Finish(3.0f, -9.0f, 0.0f);
    Seconds(4.0f);
    const engine::Vector3 p = cameraObject->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 0.02f);
    EXPECT_NEAR(p.y, -4.0f, 0.02f);
    EXPECT_NEAR(p.z, CameraController::kFinishCameraZ, 0.02f) << "z is the finish view's own";
}

}  // namespace
}  // namespace leveltest
