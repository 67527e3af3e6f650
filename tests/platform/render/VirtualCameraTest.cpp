// The camera rig that drives the main camera: follow and look-at targets, the lens, and when in
// the frame it applies.
#include "platform/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/tween/CameraTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using engine::VirtualCamera;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Reads the main camera in LateUpdate at the default order, as a billboard does.
class CameraReader : public engine::Component {
  public:
    // One entry for each LateUpdate, so its length also tells how many frames ran.
    std::vector<Vector3> seen;
    void LateUpdate() override { seen.push_back(Camera::main()->transform().position()); }
};

class VirtualCameraTest : public rendertest::RenderTest {
  protected:
    Camera* camera = nullptr;
    VirtualCamera* rig = nullptr;
    GameObject* avatar = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        GameObject* main = Make("Main Camera");
        main->setTag("MainCamera");
        camera = main->AddComponent<Camera>();
        rig = Make("CM vcam")->AddComponent<VirtualCamera>();
        // Only the offset is set here. The rig has no targets yet, so each test chooses whether it
        // follows or looks at anything.
        rig->setFollowOffset({0, 12, -12});
        avatar = Make("PlayBase");
        avatar->transform().setPosition({3, 0, 5});
    }
};

TEST_F(VirtualCameraTest, FollowsAndLooksAtItsTargetAndTheMainCameraCopiesIt) {
    rig->setFollow(avatar);
    rig->setLookAt(avatar);
    Frames(1);
    // Target plus offset: (3, 0, 5) + (0, 12, -12) = (3, 12, -7).
    ExpectNear(rig->transform().position(), {3, 12, -7});
    ExpectNear(camera->transform().position(), {3, 12, -7});
    // From (3, 12, -7) to (3, 0, 5) is (0, -12, 12), which is 45 degrees downwards.
    ExpectNear(camera->transform().forward(), Vector3{0, -1, 1}.normalized());
    // The forward vector alone would not show a roll around the view axis; comparing whole
    // rotations does.
    EXPECT_NEAR(engine::Quaternion::Angle(camera->transform().rotation(),
                                          engine::Quaternion::Euler(45, 0, 0)),
                0.0f, 0.01f);

    avatar->transform().setPosition({-2, 0, 9});
    Frames(1);
    ExpectNear(camera->transform().position(), {-2, 12, -3});
}

TEST_F(VirtualCameraTest, ClearedTargetsLeaveThePoseToTweensAndTheLensIsCopiedEveryFrame) {
    rig->transform().setPosition({0, 12, -12});
    rig->transform().setRotation(engine::Quaternion::Euler(45, 0, 0));
    // With no targets the rig leaves its own transform alone, so a tween can move it and the main
    // camera still copies the result.
    engine::TweenPosition(rig->transform(), {10, 12, -2}, 1.0f).SetEase(engine::Ease::Linear);
    engine::TweenFieldOfView(*rig, 30.0f, 1.0f).SetEase(engine::Ease::Linear);
    // Ten frames of 0.05 are half the tween: x is 5 and z is -7. The lens goes from its initial 60
    // to 30 and so stands at 45.
    Seconds(0.5f, 0.05f);
    ExpectNear(camera->transform().position(), {5, 12, -7}, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 45.0f, 1e-3f);
    ExpectNear(camera->transform().forward(), Vector3{0, -1, 1}.normalized());
    Seconds(1.0f, 0.05f);
    ExpectNear(camera->transform().position(), {10, 12, -2});
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f);
}

TEST_F(VirtualCameraTest, AppliesAfterTheFramesTweensAndBeforeOtherLateReaders) {
    auto* reader = Make("Label")->AddComponent<CameraReader>();
    rig->setFollow(avatar);
    engine::TweenPosition(avatar->transform(), {3, 0, 15}, 1.0f).SetEase(engine::Ease::Linear);
    // Five frames of 0.1 take the avatar from z = 5 to z = 10.
    Frames(5, 0.1f);
    // The avatar stands where this frame's tween put it; the camera is there in the same frame.
    ExpectNear(avatar->transform().position(), {3, 0, 10});
    // 10 - 12 = -2. A rig that applied before the tween would still be at -3, one frame behind.
    ExpectNear(camera->transform().position(), {3, 12, -2});
    ASSERT_EQ(reader->seen.size(), 5u);
    // The reader saw the final position too, so the rig ran ahead of a component at the default
    // order.
    ExpectNear(reader->seen.back(), {3, 12, -2});
}

TEST_F(VirtualCameraTest, ADestroyedTargetReadsAsNoneAndTheRigStaysPut) {
    rig->setFollow(avatar);
    rig->setLookAt(avatar);
    Frames(1);
    engine::Destroy(*avatar);
    // Runs past the frame of the destruction, so at least one update happens without a target. The
    // camera keeps its last pose and does not jump to the bare offset.
    Frames(2);
    EXPECT_EQ(rig->follow(), nullptr);
    EXPECT_EQ(rig->lookAt(), nullptr);
    ExpectNear(camera->transform().position(), {3, 12, -7});
}

TEST_F(VirtualCameraTest, ALensOutsideTheCameraRangeIsKeptInsideIt) {
    rig->setFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(rig->fieldOfView(), 179.0f);
    // NaN is neither above nor below a limit, so it is ignored and the earlier 179 stays.
    rig->setFieldOfView(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(rig->fieldOfView(), 179.0f) << "NaN ignored";
}

TEST_F(VirtualCameraTest, FindsAMainCameraThatAppearsLater) {
    engine::Destroy(camera->gameObject());
    rig->setFollow(avatar);
    // These frames run with no main camera at all, which the rig has to tolerate.
    Frames(2);
    GameObject* second = Make("Second Camera");
    second->setTag("MainCamera");
    Camera* later = second->AddComponent<Camera>();
    // One frame is enough, so the rig must look for the main camera again and not settle on having
    // found none.
    Frames(1);
    ExpectNear(later->transform().position(), {3, 12, -7});
}

TEST_F(VirtualCameraTest, ReadsItsTargetsAndLensFromADocument) {
    // Targets are given as paths from the root's name. They point to a sibling within the same
    // document, so they can be resolved only once the whole tree is built.
    GameObject* root = Load(R"({"name": "Park", "children": [
        {"name": "Base", "position": [1, 0, 2]},
        {"name": "Rig", "components": [{"type": "VirtualCamera", "fields": {
            "follow": {"path": "Park/Base"}, "lookAt": {"path": "Park/Base"},
            "followOffset": [0, 5, -5], "fieldOfView": 40}}]}]})");
    // Otherwise the fixture's own rig would drive the same main camera as the loaded one.
    rig->setEnabled(false);
    Frames(1);
    // (1, 0, 2) + (0, 5, -5) = (1, 5, -3).
    ExpectNear(camera->transform().position(), {1, 5, -3});
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
    EXPECT_EQ(root->FindChild("Rig")->GetComponent<VirtualCamera>()->lookAt(),
              root->FindChild("Base"));
}

}  // namespace
