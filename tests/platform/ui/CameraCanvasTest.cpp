// Canvases seen through a camera: placed in front of it, or standing in the world. The render
// layer's projection is played here by a simple pinhole camera.
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

class CameraCanvasTest : public uitest::UITest {
  protected:
    // A camera at z = −10 looking along +z, 500 pixels of focal length.
    GameObject* camera = Make("Camera");
    Component* lens = camera->AddComponent<enginetest::Recorder>();

    CameraCanvasTest() {
        camera->transform().setPosition({0, 0, -10});
        auto& bridge = UIService::Current().render;
        bridge.worldToScreen = [](const Component*, Vector3 w) {
            const float d = w.z + 10.0f;
            return Vector2{375 + 500 * w.x / d, 667 + 500 * w.y / d};
        };
        bridge.worldUnitsPerPixel = [](const Component&, float distance) {
            return distance / 500.0f;
        };
    }
};

TEST_F(CameraCanvasTest, AScreenSpaceCameraCanvasStandsInFrontOfItsCamera) {
    Canvas* canvas = MakeCanvas();
    canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->setPlaneDistance(5);
    canvas->setWorldCamera(lens);
    Image* image = MakeImage(canvas->gameObject(), "image", {100, 0}, {50, 50});
    const Vector3 world = image->transform().position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.z, -5.0f, 1e-5f);
    const auto hits = UIService::Current().RaycastAll({475, 667});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic.get(), image);
}

TEST_F(CameraCanvasTest, AWorldSpaceCanvasIsHitThroughTheProjectionEvenWhenTilted) {
    GameObject* board = Make("Board");
    auto* canvas = board->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    board->AddComponent<GraphicRaycaster>();
    auto* rt = board->GetComponent<RectTransform>();
    rt->setSizeDelta({400, 200});
    board->transform().setLocalScale({0.01f, 0.01f, 0.01f});  // 4 × 2 world units
    board->transform().setEulerAngles({0, 40, 0});
    Image* sign = MakeImage(*board, "sign", {}, {400, 200});

    // A point of the sign, seen on the screen, maps back to where it is on the sign.
    const Vector2 local{120, -60};
    const Vector3 world = sign->transform().TransformPoint({local.x, local.y, 0});
    const Vector2 screen = *canvas->WorldToScreen(world);
    Vector2 back;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(sign->rectTransform(),
                                                                         screen, back));
    EXPECT_NEAR(back.x, local.x, 0.05f);
    EXPECT_NEAR(back.y, local.y, 0.05f);
    EXPECT_EQ(UIService::Current().RaycastAll(screen).size(), 1u);
    EXPECT_TRUE(UIService::Current().RaycastAll({375 + 300, 667}).empty());
}

TEST_F(CameraCanvasTest, WithoutAProjectionAWorldSpaceCanvasTakesNoPointer) {
    UIService::Current().render.worldToScreen = nullptr;
    GameObject* board = Make("Board");
    board->AddComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    board->AddComponent<GraphicRaycaster>();
    MakeImage(*board, "sign", {}, {400, 200});
    EXPECT_TRUE(UIService::Current().RaycastAll({375, 667}).empty());
}

}  // namespace
