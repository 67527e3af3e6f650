// The avatar, its joystick and the park camera, put together from the shipped templates the way
// the park scene does: walking speed by drag, the dead zone, the camera's turn, the lock, the
// interface rule, the slow layer, and the camera's fly-over before it follows the avatar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/MyEventCenter.h"
#include "park/CameraManager.h"
#include "park/JoyStickPanel.h"
#include "park/PlayerMoveBehaviour.h"
#include "park/TouchManager.h"
#include "park/UIFaceToCamera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/RectTransform.h"
#include "tests/park/ParkMotionTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// What a test can vary in the park scene. The defaults give no fly-over and a camera that follows
// the avatar, so a test sets only what it is about. `points` goes into the scene text as it stands
// and has to be a valid JSON array.
struct ParkSetup {
    std::string points = "[]";  // the fly-over points, as references
    float speed = 1.0f;         // the avatar's editor speed
    int moveTime = 2;
    float waitTime = 1.0f;
    float cameraYaw = 0.0f;  // of the virtual camera, when it neither follows nor looks
    bool cameraFollows = true;
};

class AvatarTest : public parkmotiontest::ParkMotionTest {
  protected:
    // The pointers below stay null until Build has loaded the scene, so each test calls Build
    // before it uses them.
    engine::InputService& input = engine::InputService::Current();
    engine::GameObject* player = nullptr;
    PlayerMoveBehaviour* avatar = nullptr;
    JoyStickPanel* joystick = nullptr;
    engine::VirtualCamera* rig = nullptr;
    engine::Camera* camera = nullptr;

    // Joins fixed scene text with the values of the setup, loads it, then looks up the components
    // that tests use. Objects refer to each other by path, so renaming one here means changing
    // each path that names it, for instance "Canvas/JoyStickPanel" in both the player and the
    // camera manager.
    void Build(const ParkSetup& s = {}) {
        // The same text serves as follow and lookAt target. With null for both, nothing steers the
        // virtual camera and the rotation set at the end of Build stays.
        const std::string follow = s.cameraFollows ? R"({"path": "Player/PlayBase"})" : "null";
        LoadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"template": "Park/TouchManager"},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
                                              {"type": "GraphicRaycaster"}],
             "children": [
                {"template": "Park/JoyStickPanel"},
                {"name": "ShopButton", "layer": 8, "components": [
                    {"type": "RectTransform", "fields": {"sizeDelta": [200, 100],
                                                         "anchoredPosition": [0, 500]}},
                    {"type": "Image"}, {"type": "Button"}]},
                {"name": "Banner", "components": [
                    {"type": "RectTransform", "fields": {"sizeDelta": [750, 100],
                                                         "anchoredPosition": [0, -600]}},
                    {"type": "Image"}, {"type": "Button"}]}]},
            {"template": "Park/Player", "set": [{"type": "PlayerMoveBehaviour", "fields": {
                "speed": )" +
                  std::to_string(s.speed) + R"(,
                "joyStickPanel": {"path": "Canvas/JoyStickPanel"}}}]},
            {"name": "FlyOver1", "position": [10, 0, 20]},
            {"name": "FlyOver2", "position": [-10, 0, 30]},
            {"name": "FlyOver3", "position": [0, 0, 40]},
            {"template": "Park/CameraManager", "set": [
                {"type": "CameraManager", "fields": {
                    "playBase": {"path": "Player/PlayBase"},
                    "joyStickPanel": {"path": "Canvas/JoyStickPanel"},
                    "moveTime": )" +
                  std::to_string(s.moveTime) + R"(,
                    "waitTime": )" +
                  std::to_string(s.waitTime) + R"(,
                    "targetPointsList": )" +
                  s.points + R"(}},
                {"path": "CM vcam", "type": "VirtualCamera", "fields": {
                    "follow": )" +
                  follow + R"(, "lookAt": )" + follow + R"(}}]}]})");
        player = At("Player");
        avatar = player->GetComponent<PlayerMoveBehaviour>();
        joystick = At("Canvas/JoyStickPanel")->GetComponent<JoyStickPanel>();
        rig = At("CameraManager/CM vcam")->GetComponent<engine::VirtualCamera>();
        // A pitch of 45 degrees fits a camera 12 above and 12 behind its target, the offset that
        // the follow test expects.
        rig->transform().setRotation(engine::Quaternion::Euler(45, s.cameraYaw, 0));
        camera = At("Main Camera")->GetComponent<engine::Camera>();
    }

    // Presses at the joystick's usual place and drags up by `units` (canvas units).
    void Drag(Vector2 by, Vector2 at = {0, -300}) {
        // The press gets a frame of its own, so the joystick takes it up before the finger moves.
        // The finger stays down on return: the avatar keeps walking until PointerUp(0), and a
        // second Drag needs that release first.
        input.PointerDown(Screen(at));
        Frames(1);
        input.PointerMove(Screen(at + by));
        Frames(1);
    }
    Vector3 Position() const { return player->transform().position(); }
    // How far the avatar walks in one second, in x and z.
    float WalkedInOneSecond() {
        // Lets a second of game time pass as a side effect, so two calls in a row measure two
        // successive seconds. The result is the straight distance between start and end; height is
        // left out.
        const Vector3 before = Position();
        Seconds(1.0f);
        const Vector3 after = Position();
        return std::hypot(after.x - before.x, after.z - before.z);
    }
    // Layer 8 is what makes the box slow the avatar, the same layer the shop button has in the
    // scene. Tests that need a longer stay inside stretch the box afterwards.
    static engine::GameObject* Obstacle(Vector3 at) {
        engine::GameObject* site = engine::GameObject::Create("ConstructionSite");
        site->setLayer(8);
        site->transform().setPosition(at);
        site->AddComponent<engine::BoxCollider>()->setSize({2, 2, 2});
        return site;
    }
};

// The drag in canvas units, and the walking speed and visible stick length expected from it.
struct DragCase {
    const char* name;
    Vector2 drag;
    float speed;        // editor speed
    float perSecond;    // once the smoothing settles
    float stickLength;  // of the visible stick
};

class DragSpeeds : public AvatarTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragSpeeds, WalkTheAvatarAtTheirShareOfFullSpeed) {
    const DragCase& c = GetParam();
    ParkSetup setup;
    setup.speed = c.speed;
    Build(setup);
    Drag(c.drag);
    // The stick follows the finger only up to 60 units: a drag of 30 shows as 30, one of 150 as
    // 60.
    EXPECT_NEAR(joystick->stick->anchoredPosition().magnitude(), c.stickLength, 1e-3f);
    Seconds(3.0f);  // the smoothing settles (and a far finger's base creeps after it)
    // The tolerance is 3% of the expected speed; the small constant keeps it above zero for the
    // drag that must not move the avatar.
    EXPECT_NEAR(WalkedInOneSecond(), c.perSecond, 0.03f * c.perSecond + 1e-4f);
}

// The speed is the drag's share of the 60-unit radius, at most 1, times 4.2 and the editor speed.
// So 30 units give 0.5 × 4.2 = 2.1, 150 units give 4.2, and editor speed 2 doubles that to 8.4. A
// drag of 5 is inside the dead zone: the stick moves by 5 but the avatar stands still.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragSpeeds,
    ::testing::Values(DragCase{"thirty_units_half_speed", {0, 30}, 1.0f, 2.1f, 30.0f},
                      DragCase{"past_the_radius_full_speed", {0, 150}, 1.0f, 4.2f, 60.0f},
                      DragCase{"tiny_drag_never_moves", {0, 5}, 1.0f, 0.0f, 5.0f},
                      DragCase{"editor_speed_two", {0, 150}, 2.0f, 8.4f, 60.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The camera's yaw is 0, so away from it means +z. Full speed would cover 8.4 in two seconds;
// asking for more than 3 leaves room for the smooth start. A dot product of 1 means the avatar
// faces straight along its walk.
TEST_F(AvatarTest, DraggingUpWalksAwayFromTheCameraAndTheAvatarFacesTheWay) {
    Build();
    Drag({0, 150});
    Seconds(2.0f);
    EXPECT_GT(Position().z, 3.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(player->transform().forward(), {0, 0, 1}), 1.0f, 1e-3f);
}

TEST_F(AvatarTest, WithTheCameraTurnedAQuarterDraggingUpWalksAlongItsForward) {
    ParkSetup setup;
    setup.cameraYaw = 90.0f;
    // The camera must have no target here, or it would aim itself and the quarter turn would not
    // last.
    setup.cameraFollows = false;
    Build(setup);
    Frames(1);
    // Everything below relies on this turn, so the test stops here if the main camera has not
    // taken it over from the virtual one.
    ASSERT_NEAR(camera->transform().localEulerAngles().y, 90.0f, 1e-3f);
    Drag({0, 150});
    Seconds(2.0f);
    EXPECT_GT(Position().x, 3.0f) << "the camera looks along +x";
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
}

TEST_F(AvatarTest, AReleaseStopsTheAvatarSmoothly) {
    Build();
    Drag({0, 150});
    Seconds(2.0f);
    input.PointerUp(0);
    Frames(1);
    // The first second after the release holds the decay, so some distance is still covered. The
    // next second must be exactly 0: the smoothing has to end at zero and not creep on with ever
    // smaller steps.
    const float stillWalking = WalkedInOneSecond();
    EXPECT_GT(stillWalking, 0.1f) << "the walk decays, it does not stop dead";
    EXPECT_EQ(WalkedInOneSecond(), 0.0f);
    EXPECT_EQ(avatar->_animSpeed, 0.0f);
}

// Checks the lock at two moments. Set before a press, it keeps the joystick from taking the press
// at all; set during one, it leaves the press tracked but the direction is no longer passed on, so
// the avatar slows down.
TEST_F(AvatarTest, LockedTheJoystickTakesNoPressAndAHeldPressSendsNoDirection) {
    Build();
    TouchManager::Instance()->playerCanMove = false;
    Drag({0, 150});
    EXPECT_FALSE(joystick->tracking());
    EXPECT_FALSE(At("Canvas/JoyStickPanel/JoyStickBack")->activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(Position(), Vector3{});
    // The refused finger has to be lifted, so that the next Drag begins a new press after the
    // unlock.
    input.PointerUp(0);
    Frames(1);

    TouchManager::Instance()->playerCanMove = true;
    Drag({0, 150});
    Seconds(1.0f);
    TouchManager::Instance()->playerCanMove = false;  // a panel opens while the finger is held
    Frames(1);
    // The held press is not dropped by the lock; only its effect on the avatar ends.
    EXPECT_TRUE(joystick->tracking());
    Seconds(3.0f);
    EXPECT_EQ(WalkedInOneSecond(), 0.0f) << "slowed to a stop";
}

TEST_F(AvatarTest, APressOnASelectedInterfaceElementOfTheUILayerIsLeftToTheInterface) {
    Build();
    input.PointerDown(Screen({0, 500}));  // the shop button, on the layer named "UI"
    Frames(2);
    EXPECT_TRUE(log.contains("Clicked on UI element in UI layer!"));
    EXPECT_FALSE(joystick->tracking());
    input.PointerUp(0);
    Frames(1);
    // Cleared so that the message from the first press cannot be mistaken for one from the second.
    log.clear();
    input.PointerDown(Screen({0, -600}));  // a banner button on the default layer
    Frames(1);
    EXPECT_FALSE(log.contains("Clicked on UI element"));
    // The banner is a button as well, so being an interface element is not enough to block the
    // joystick; the layer decides.
    EXPECT_TRUE(joystick->tracking()) << "only the UI layer keeps the joystick out";
}

// Touching the box halves the speed from 2 to 1. Two ways back are checked: walking out of it, and
// the broadcast after the box is gone.
TEST_F(AvatarTest, ALayerEightObstacleSlowsTheAvatarUntilLeftOrUntilTheSpeedIsReset) {
    ParkSetup setup;
    setup.speed = 2.0f;
    Build(setup);
    Drag({0, 150});
    Seconds(3.0f);
    EXPECT_NEAR(WalkedInOneSecond(), 8.4f, 0.3f);
    // A long site ahead: touched 0.6 in front of the avatar, left 13.4 ahead.
    Obstacle({0, 1, Position().z + 7.0f})->GetComponent<engine::BoxCollider>()->setSize({2, 2, 12});
    // At 8.4 per second the 0.6 to the box takes less than a tenth of a second, so after half a
    // second the avatar is inside.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(avatar->speed, 1.0f);
    EXPECT_NEAR(WalkedInOneSecond(), 4.2f, 0.15f);
    // The way through is 12.8 long, about 3 s at 4.2 per second. The check before ended 1.5 s
    // after the box was placed, still inside; this one comes at 3.5 s, when the avatar is out.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(avatar->speed, 2.0f) << "out the other side";

    // Another one, unlocked (destroyed) while touched: it sends no exit, the broadcast of a
    // finished construction site restores the speed.
    engine::GameObject* second = Obstacle({0, 1, Position().z + 7.0f});
    second->GetComponent<engine::BoxCollider>()->setSize({2, 2, 12});
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(avatar->speed, 1.0f);
    engine::Destroy(*second);
    Frames(2);
    // Still slowed two frames after the box is gone, so the full speed seen after the broadcast is
    // the work of the broadcast alone.
    EXPECT_FLOAT_EQ(avatar->speed, 1.0f);
    MyEventCenter::Broadcast(MyEventType::ResetPlayerSpeed);
    EXPECT_FLOAT_EQ(avatar->speed, 2.0f);
}

TEST_F(AvatarTest, WithNoFlyOverPointsTheAvatarWalksAtOnceAndTheCameraFollows) {
    Build();
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
    Drag({0, 150});
    Seconds(2.0f);
    EXPECT_GT(Position().z, 3.0f);
    // The offset is taken from PlayBase, the followed object, after the avatar has walked, so it
    // shows that the camera moved along with it.
    const Vector3 base = At("Player/PlayBase")->transform().position();
    const Vector3 at = camera->transform().position();
    EXPECT_NEAR(at.x - base.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y - base.y, 12.0f, 1e-3f);
    EXPECT_NEAR(at.z - base.z, -12.0f, 1e-3f);
}

// The camera over two points with moveTime 2 and waitTime 1: at the first point at 2 s, off
// again at 3 s, at the second at 5 s, back from 7 s, the avatar free at 9 s.
TEST_F(AvatarTest, TheFlyOverVisitsItsPointsThenHandsTheCameraBackToTheAvatar) {
    ParkSetup setup;
    setup.points = R"([{"path": "FlyOver1"}, {"path": "FlyOver2"}])";
    Build(setup);
    // Noted before any time passes; at the end the camera must be back here, since the avatar
    // could not move in the meantime.
    const Vector3 origin = rig->transform().position();
    EXPECT_FALSE(TouchManager::Instance()->playerCanMove);
    EXPECT_FALSE(At("Canvas/JoyStickPanel/JoyStickBack")->activeSelf());
    EXPECT_EQ(rig->lookAt(), At("FlyOver2")) << "the last point is aimed at from the start";
    EXPECT_EQ(rig->follow(), nullptr);

    const auto cameraAt = [&] { return camera->transform().position(); };
    const float dz = -12.0f;  // the camera's depth offset from the avatar
    Seconds(2.0f);
    EXPECT_NEAR(cameraAt().x, 10.0f, 0.05f);
    // The camera keeps its offset while it visits a point: for the point at z 20 it stands at 20 -
    // 12 = 8, at the usual height of 12.
    EXPECT_NEAR(cameraAt().z, 20.0f + dz, 0.05f);
    EXPECT_NEAR(cameraAt().y, 12.0f, 1e-3f);
    // The view narrows to 30 degrees for the visit and must be 60 again when the flight is over.
    EXPECT_NEAR(camera->fieldOfView(), 30.0f, 0.1f);
    // Counted from the start, the checks from here on fall at 2.9, 3.5, 5.0, 6.9, 8.0, 8.9 and 9.1
    // s. Changing one wait shifts all that follow.
    Seconds(0.9f);
    EXPECT_NEAR(cameraAt().x, 10.0f, 0.05f) << "stays till 3 s";
    Seconds(0.6f);
    EXPECT_LT(cameraAt().x, 9.0f) << "on its way";
    Seconds(1.5f);
    EXPECT_NEAR(cameraAt().x, -10.0f, 0.05f);
    EXPECT_NEAR(cameraAt().z, 30.0f + dz, 0.05f);
    Seconds(1.9f);
    EXPECT_NEAR(cameraAt().x, -10.0f, 0.05f) << "stays till 7 s";
    EXPECT_FALSE(TouchManager::Instance()->playerCanMove);
    Seconds(1.1f);
    EXPECT_GT(cameraAt().x, -9.0f) << "on its way back";
    Seconds(0.9f);
    EXPECT_FALSE(TouchManager::Instance()->playerCanMove) << "not before 9 s";
    Seconds(0.2f);
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
    EXPECT_TRUE(At("Canvas/JoyStickPanel/JoyStickBack")->activeSelf());
    // Both targets were changed or cleared for the flight, so both have to point at the avatar
    // again, or the camera would stay behind when it walks.
    EXPECT_EQ(rig->follow(), At("Player/PlayBase"));
    EXPECT_EQ(rig->lookAt(), At("Player/PlayBase"));
    EXPECT_NEAR(camera->fieldOfView(), 60.0f, 1e-3f);
    EXPECT_NEAR((cameraAt() - origin).magnitude(), 0.0f, 1e-3f);
}

// The fly-over points of a case and the moment the avatar is freed.
struct FlightCase {
    const char* name;
    std::string points;
    float freeAt;  // seconds, with moveTime 2 and waitTime 1; 0: free from the start
};

class FlightLengths : public AvatarTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightLengths, FreeTheAvatarAfterTheLastMoveBack) {
    ParkSetup setup;
    setup.points = GetParam().points;
    Build(setup);
    // Tests 0.1 s before and 0.1 s after the expected moment, so a flight that is too short fails
    // as well as one too long. With freeAt 0 no time passes, and the avatar must be free right
    // after the scene has loaded.
    if (GetParam().freeAt > 0.0f) {
        Seconds(GetParam().freeAt - 0.1f);
        EXPECT_FALSE(TouchManager::Instance()->playerCanMove);
        Seconds(0.2f);
    }
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
}

// Two points take 2 + 1 + 2 to reach the second, 2 × 1 there and 2 back, 9 s in all. The stay at
// the last point is doubled for one or two points but not for three. A list of four points starts
// no flight.
INSTANTIATE_TEST_SUITE_P(
    Points, FlightLengths,
    ::testing::Values(
        // 2 to the point, 2 × 1 there, 2 back.
        FlightCase{"one_point", R"([{"path": "FlyOver1"}])", 6.0f},
        FlightCase{"two_points", R"([{"path": "FlyOver1"}, {"path": "FlyOver2"}])", 9.0f},
        // 2 + 1 + 2 + 1 + 2 over the points, 1 at the third, 2 back.
        FlightCase{"three_points",
                   R"([{"path": "FlyOver1"}, {"path": "FlyOver2"}, {"path": "FlyOver3"}])", 11.0f},
        FlightCase{"four_points_no_flight",
                   R"([{"path": "FlyOver1"}, {"path": "FlyOver2"}, {"path": "FlyOver3"},
                       {"path": "FlyOver1"}])",
                   0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvatarTest, AMoveToAPointKeepsTheAvatarLockedUntilTheMoveBack) {
    Build();
    CameraManager* manager = At("CameraManager")->GetComponent<CameraManager>();
    // One frame lets the camera settle behind the avatar, so `origin` is the place it has to
    // return to.
    Frames(1);
    const Vector3 origin = camera->transform().position();
    manager->CameraMoveToToilet(&At("FlyOver3")->transform());
    // Twice the move time of 2 s: the camera has long arrived and the avatar is still locked, so
    // passing time alone does not free it. That takes the move back.
    Seconds(4.0f);
    EXPECT_FALSE(TouchManager::Instance()->playerCanMove);
    EXPECT_NEAR(camera->transform().position().z, 40.0f - 12.0f, 0.05f);
    manager->CameraMoveToPlayer();
    // 1.9 s and then 2.1 s enclose the two-second move back.
    Seconds(1.9f);
    EXPECT_FALSE(TouchManager::Instance()->playerCanMove);
    Seconds(0.2f);
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
    EXPECT_NEAR((camera->transform().position() - origin).magnitude(), 0.0f, 1e-3f);
}

TEST_F(AvatarTest, LabelsTurnToFaceTheScreen) {
    Build();
    engine::GameObject* label = engine::GameObject::Create("PriceLabel");
    auto* face = label->AddComponent<UIFaceToCamera>();
    // The test does not set the label's camera, so the component has to find the main camera
    // itself within these frames and then turn.
    Frames(2);
    ASSERT_EQ(face->mainCamera.get(), At("Main Camera"));
    // A dot product of -1 means that the label looks exactly against the camera's direction of
    // view, whatever the angle of the camera is.
    EXPECT_NEAR(Vector3::Dot(label->transform().forward(), camera->transform().forward()), -1.0f,
                1e-4f);
}

}  // namespace
