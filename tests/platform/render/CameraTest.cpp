/*
 * Checks the camera's conversions between screen, viewport and world points, its rays, and which
 * camera counts as the main one. The fixture places one tagged camera with a 60 degree field of
 * view, and each test then changes its pose, projection or target. Expected points are worked out
 * by hand and compared within a tolerance, and several are converted back to show that the two
 * directions agree.
 */
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The level camera: 15 in front of the level plane, looking along +z, on a 1080 × 1920 screen.
class CameraTest : public rendertest::RenderTest {
  protected:
    Camera* camera = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        auto* go = Make("Main Camera");
        go->setTag("MainCamera");
        go->transform().setPosition({0, 0, -15});
        camera = go->AddComponent<Camera>();
        camera->setFieldOfView(60.0f);
    }
    void TearDown() override {
        RenderTest::TearDown();
        // The screen size is set through a static call and not on the camera, so the tall size is
        // replaced when the test ends.
        engine::Screen::SetSize(750, 1334);
    }
};

TEST_F(CameraTest, ScreenPointsAtDepthFifteenLieOnTheLevelPlaneAndMapBack) {
    // Half the view at distance 15: 15 · tan 30° high, times 1080 / 1920 wide.
    const float h = 8.660254f;
    // 8.660254 · 0.5625 = 4.871393.
    const float w = 4.871393f;
    // Screen points start at the bottom left, so (0, 0) is (-w, -h). The last case lies a quarter
    // across and three quarters up, which is halfway from the centre to the left and top edges.
    const struct {
        float sx, sy;
        Vector3 world;
    } cases[] = {
        {0, 0, {-w, -h, 0}},   {1080, 1920, {w, h, 0}}, {1080, 0, {w, -h, 0}},
        {0, 1920, {-w, h, 0}}, {540, 960, {0, 0, 0}},   {270, 1440, {-w / 2, h / 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen " << c.sx << ", " << c.sy);
        // The z of a screen point is its distance in front of the camera: 15 from z = -15 lands on
        // z = 0.
        const Vector3 world = camera->ScreenToWorldPoint({c.sx, c.sy, 15});
        ExpectNear(world, c.world);
        // The tolerance is in pixels here. One world unit covers about 111 pixels at this depth,
        // so small float errors grow by that factor.
        ExpectNear(camera->WorldToScreenPoint(world), {c.sx, c.sy, 15}, 0.05f);
    }
}

TEST_F(CameraTest, AMovedOrTurnedCameraStillMapsBothWays) {
    camera->transform().setPosition({2, -30, -15});
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 15}), {2, -30, 0});

    camera->transform().setPosition({0, 4, -13});
    camera->transform().setEulerAngles({20, 35, 0});
    const Vector3 world{1.5f, 2.0f, 3.0f};
    // The result carries the depth in z, so it can be passed straight back.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
}

TEST_F(CameraTest, ARayFromAScreenPointPassesThroughItsWorldPoint) {
    const engine::Ray centre = camera->ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.direction, {0, 0, 1});
    // The ray starts on the near plane and not at the camera's position.
    ExpectNear(centre.origin, {0, 0, -15 + camera->nearClipPlane()});

    const Vector3 corner = camera->ScreenToWorldPoint({1080, 0, 15});
    const engine::Ray ray = camera->ScreenPointToRay({1080, 0, 0});
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    // The direction has length 1, so this dot product is the distance along the ray to the point
    // nearest the corner. If the ray misses the corner, that point differs from it.
    const float along = Vector3::Dot(corner - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), corner);
}

TEST_F(CameraTest, OrthographicViewsHaveNoPerspective) {
    camera->setOrthographic(true);
    camera->setOrthographicSize(5.0f);
    // Half the height is 5 and half the width 5 · 0.5625 = 2.8125. Depth moves only z: -15 + 3 =
    // -12 here and -15 + 30 = 15 below.
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 3}), {2.8125f, 5, -12});
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 30}), {2.8125f, 5, 15});
    ExpectNear(camera->ScreenPointToRay({0, 0, 0}).direction, {0, 0, 1});
}

TEST_F(CameraTest, TheViewFollowsTheScreenOrItsTargetTexture) {
    EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-6f);
    auto target = std::make_shared<engine::RenderTexture>(512, 256);
    camera->setTargetTexture(target);
    // 512 / 256 = 2: the target's size replaces the screen's.
    EXPECT_EQ(camera->aspect(), 2.0f);
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 0}), {512, 256, 0});

    camera->Render();
    EXPECT_EQ(target->renderCount(), 1);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveTaggedObject) {
    auto* other = Make("Car Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);

    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);  // the untagged camera never counts

    other->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    other->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // The other camera is tagged but still disabled, so it neither becomes the main camera nor
    // appears in the list of cameras.
    camera->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
